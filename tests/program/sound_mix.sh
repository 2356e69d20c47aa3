#!/usr/bin/env bash
# The mix as a player hears it: the shots stand clearly out of the music, which plays at the
# game's volume. A seeded run of the archer, recorded through OpenAL Soft's wave writer with
# the music in the asset tree, shoots from its start cell into the walls beside it; soundcheck
# then measures each shot's rise (the 150 ms after its start against the 300 ms before, RMS in
# dB) and the music's own rise at the moments between the shots, and the median shot rise must
# be 3 dB above the median music rise at least.
#
# Nothing of the run is left to luck. Seed 154 puts every enemy of the archer's first floor
# more than 500 pixels from the start cell, and enemies only move to hunt a hero within 200
# pixels (the unit test GameRunTest.TheMixTestsFloorKeepsEveryEnemyOutOfReach checks the
# floor): the hero, who never leaves its cell, is never touched, and its arrows end in the
# walls above and left of it, hitting nobody. The moments are taken on the recording's own
# clock: the keys that move the menu's selection, in the silence before the run, are timed as
# the effects test times its keys (pressed while the game is stopped, the moment taken as it
# goes on) and tie the test's clock to the recording by their blips; each shot is then found
# at the onset nearest its own moment, the tie following the shots. Every timed key goes
# through one xcontrol kept running (send-keys), which stops the game only for as long as the
# display takes to have the key: the sound writer, stopped with the game, mixes the time of
# a stop at once when the game goes on, so a sound started then lands early by what is left
# of it, and a stop as long as a program's start on a busy machine would move a shot out of
# the tolerance.
source "$(dirname "$0")/harness.sh"

SOUNDCHECK=$CW_TOOLS/soundcheck
SEED=154
# The menu's moves and the shots are looked for within 150 ms of their moments: a busy machine
# may let the game go on late, and the shots are 1.3 s apart.
TOLERANCE_MS=150
HEALTH=240x16+10+10 # the health bar

use_resources copy
record_music
# Samples as 16-bit integers, which soundcheck reads, without dither; a mixing period of 256
# samples (6 ms), so that a sound lands in the recording within 6 ms of its start.
cat >>"$CW_WORK/alsoft.conf" <<CONF
[general]
sample-type = int16
dither = false
period_size = 256
CONF
recording=$CW_WORK/music.wav

# Presses a key for a moment, the press delivered while the game is stopped, then waits the
# given seconds; adds the moment the game went on, in seconds of the machine's clock, to
# $moments.
timed_key()
{
    local key=$1 rest=$2
    send_key press "$key"
    moments+=("$sent_at")
    sleep 0.2
    send_key release "$key"
    sleep "$rest"
}

start_game "" "" --seed $SEED
start_key_sender
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
play 1

step "the menu's selection moved to the archer in silence, each move timed"
moments=()
for key in Right Right Right Left; do
    timed_key $key 0.5
done
anchors=("${moments[@]}")

step "a run of the archer on seed $SEED: sixteen shots into the walls, 1.3 s apart, each timed"
new_run
# The first shot of a run waits for its class's cooldown; the run's own sound has rung out.
play 1.5
shot health-before
moments=()
for shot in $(seq 8); do
    timed_key Up 1.1
    timed_key Left 1.1
done
shots=("${moments[@]}")
shot health-after
game_over_shown && fail "the hero died on a floor where nothing can reach it"
[ "$(differing_pixels health-before health-after $HEALTH)" -eq 0 ] ||
    fail "the hero was hurt on a floor where nothing can reach it"
stop_key_sender
close_game
expect_output

step "the shots stand out of the music"
"$SOUNDCHECK" mix "$recording" $TOLERANCE_MS "${anchors[@]}" -- "${shots[@]}" >"$CW_WORK/mix.txt"
status=$?
cat "$CW_WORK/mix.txt"
[ $status -ne 2 ] || fail "soundcheck could not read the recording"
grep -q 'anchors not heard' "$CW_WORK/mix.txt" && fail "the menu's moves were not heard in silence"
[ $status -eq 0 ] || fail "the shots heard do not rise 3 dB above the music's own rises"
echo "the shots stand out of the music"
