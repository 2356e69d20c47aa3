#!/usr/bin/env bash
# The sound effects as a player hears them, recorded through OpenAL Soft's wave writer, with
# no music in the asset tree so that the recording holds the effects alone: each shot and each
# drink is heard within 50 ms of the key that made it, the hero kills, and after M a further
# stretch of shooting is silent.
#
# When was a key pressed, on the recording's clock? The wave writer mixes on the steady clock
# from the moment the game opened its sound device: a stopped game falls behind and catches
# up when it goes on, so a moment of the recording is a moment of the machine's clock plus an
# offset nobody knows. Each timed key is pressed while the game is stopped (SIGSTOP), and its
# moment is taken with the shell's own clock just before the game goes on (SIGCONT): the game
# reads the key in its first frame after that, whatever xdotool and the X server took to
# deliver it. soundcheck then finds the onsets in the recording and takes the offset under
# which the most moments have an onset within 50 ms, the best of them; every moment must then
# have one. A constant delay of the game and of the mixer is allowed, only the spread of the
# delays counts; moments at least 1.3 s apart cannot be matched with each other's sounds, and
# other sounds (hits, kills) only add onsets, which match no moment. The one sound that could
# drown the start of a key's sound is the hero's cry when hurt, as loud as a shot: keys during
# which the health bar shrank are pressed again.
source "$(dirname "$0")/harness.sh"

SOUNDCHECK=$CW_TOOLS/soundcheck
TOLERANCE_MS=50
KILLS=60x22+282+4   # the kill count of the HUD
HEALTH=240x16+10+10 # the health bar

use_resources copy
rm -f "$CW_WORK"/resources/music/*.wav
record_music
# Samples as 16-bit integers, which soundcheck reads (the writer's own choice is float),
# without dither, so that silence is silent; and a mixing period of 256 samples (6 ms) instead
# of 1024, so that a sound lands in the recording within 6 ms of its start rather than 23.
cat >>"$CW_WORK/alsoft.conf" <<CONF
[general]
sample-type = int16
dither = false
period_size = 256
CONF
recording=$CW_WORK/music.wav

# Presses a key for a moment of play, the press delivered while the game is stopped; adds the
# moment the game went on, in seconds of the shell's clock, to $moments.
timed_key()
{
    local key=$1
    freeze_game
    xdotool keydown "$key"
    moments+=("$EPOCHREALTIME")
    thaw_game
    sleep 0.2
    release "$key"
    # The longest cooldown of a class is 1 s: each timed shot is a shot.
    sleep 1.1
}

# Timed keys in a run; leaves their moments in $moments. Returns 1 if the hero died in the
# meantime (a key of the game-over screen is not heard) or was hurt: its cry could drown the
# start of a key's sound, so the keys are pressed again.
play_timed_keys()
{
    local key
    moments=()
    # The hero of a new run shoots first when its class's cooldown has passed, at most 1 s.
    play 1.1
    shot health-before
    for key in "$@"; do
        timed_key "$key"
    done
    shot health-after
    ! game_over_shown && [ "$(differing_pixels health-before health-after $HEALTH)" -eq 0 ]
}

# Whether the kill count of the HUD, in a new screenshot, differs from the one in kills-before.
kill_count_changed()
{
    shot kills-now
    [ "$(differing_text kills-before kills-now $KILLS)" -gt 0 ]
}

# Shoots for a kill for at most the given seconds of play; returns 1 if the hero dies first or
# the time runs out. Only enemies within 200 pixels hunt the hero, whose start cell opens down
# and right: the hero first shoots that way at the hunters, then goes to find them, a stride
# ahead shooting, then a second on the spot shooting each way in turn. It keeps its way while
# the strides scroll the view and takes a random one after a stride that did not (a wall).
hunt_for_a_kill()
{
    local seconds=$1 played=0 way=$((RANDOM % 4)) walks=(w s a d) aims=(Up Down Left Right)
    shot kills-before
    while [ $played -lt "$seconds" ]; do
        if [ $played -lt 8 ]; then
            hold 1 "${aims[$((1 + played % 2 * 2))]}"
        elif [ $((played % 2)) -eq 0 ]; then
            shot stride-from
            hold 1 "${walks[$way]}" "${aims[$way]}"
            world_changed stride-to stride-from 40000 || way=$((RANDOM % 4))
        else
            hold 1 "${aims[$(((played / 2) % 4))]}"
        fi
        played=$((played + 1))
        game_over_shown && return 1
        kill_count_changed && return 0
    done
    return 1
}

# Runs a step of play in a run until it succeeds, at most eight times; a hero that dies
# during it gets a new run.
in_a_run()
{
    local attempt
    for attempt in 1 2 3 4 5 6 7 8; do
        "$@" && return 0
        if game_over_shown; then
            echo "  the hero died: again in a new run"
            back_to_menu
            new_run
        else
            echo "  again"
        fi
    done
    fail "no success in eight attempts at: $*"
}

# One session of the game, played and recorded whole (the wave writer completes its file when
# the game ends): timed keys in a run of the archer, a kill, then M and timed shots.
play_session()
{
    start_game
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
    step "a run of the archer: shots in every direction and a drink of three potions, each timed"
    # The archer, who shoots the most damage in a second, wins its fights soonest.
    tap Right Right
    new_run
    # The health potion would hide a wound from the health bar: it is drunk later.
    in_a_run play_timed_keys Up Right Down Left Up Right Down Left 2 3 4
    heard=("${moments[@]}")
    # Each timed key is followed by more than a second of play: the last sound has rung out.
    heard_end=$EPOCHREALTIME

    step "the hero drinks its health potion and shoots until it kills"
    hold 0.5 1
    in_a_run hunt_for_a_kill 60

    step "M mutes, then more shots"
    tap m
    play 0.3
    muted_from=$EPOCHREALTIME
    # A hero killed meanwhile gets a new run of the same muted session.
    in_a_run play_timed_keys Up Right Down Left
    muted_end=$EPOCHREALTIME

    close_game
    expect_output "!Erro ao carregar musica!"
}

# The delay measured for a key includes the time the machine takes to let the game run after
# it goes on, which a busy machine can stretch for one key now and then. A game whose sounds
# come late does so in every session; a session with one late key is played again, twice at
# most.
for session in 1 2 3; do
    play_session
    step "each timed shot and drink was heard within $TOLERANCE_MS ms"
    "$SOUNDCHECK" follows "$recording" $TOLERANCE_MS "${heard[@]}" >"$CW_WORK/follows.txt"
    status=$?
    cat "$CW_WORK/follows.txt"
    [ $status -ne 2 ] || fail "soundcheck could not read the recording"
    [ $status -eq 0 ] && break
    [ $session -lt 3 ] ||
        fail "in three sessions, a key's sound did not start within $TOLERANCE_MS ms of the others'"
    echo "  a key's sound came late: another session"
done

step "the stretch of shooting after M is silent"
offset=$(sed -n 's/^offset //p' "$CW_WORK/follows.txt")
loud=$("$SOUNDCHECK" rms "$recording" "${heard[0]}" "$heard_end" "$offset") ||
    fail "soundcheck could not measure the recording"
quiet=$("$SOUNDCHECK" rms "$recording" "$muted_from" "$muted_end" "$offset") ||
    fail "soundcheck could not measure the muted stretch"
echo "  RMS in 16-bit units: $loud while heard, $quiet after M"
[ "$loud" -ge 30 ] || fail "the shots before M were not heard"
[ "$quiet" -le 1 ] || fail "the shots after M were heard"
echo "the shots and drinks were heard on time, and M silenced them"
