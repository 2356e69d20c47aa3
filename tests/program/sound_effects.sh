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
# moment is taken on the machine's clock just before the game goes on (SIGCONT): the game
# reads the key in its first frame after that, whatever the X server took to deliver it.
# Every timed key follows a second of play, so the writer has caught up with any earlier stop
# (a screenshot's), and the stop for the key lasts only as long as the display takes to have
# it (see send-keys in xcontrol.cpp): a sound that the game starts while its writer still
# catches up lands early in the recording by what the writer has left, which is at most that
# stop. soundcheck then finds the onsets in the recording and takes the offset under
# which the most moments have an onset within 50 ms, the best of them; every moment must then
# have one. A constant delay of the game and of the mixer is allowed, only the spread of the
# delays counts; moments at least 1.3 s apart cannot be matched with each other's sounds, and
# other sounds (hits, kills) only add onsets, which match no moment.
#
# The stretches whose loudness counts are found the same way: the timed keys before M, and
# those after it, each moved onto the recording's clock by the offset matched for the keys
# before M (soundcheck ringing), from half a second before the first key to the end of the last
# one's sound. The muted keys follow M by more than a second of play, so their stretch cannot
# reach back into a sound the game played before it; and the writer, which mixes whenever it
# gets the processor, only ever mixes a moment later than its clock says, when the game has
# gone on further. The size of the recording while the game runs would say nothing sure: on a
# busy machine the writer lags the wall clock by a good part of a second.
#
# The run is seeded: on the first floor of seed 501 no enemy is within hunting range of the
# start cell, where the hero stands all through the test, so nothing moves towards it and
# nothing can hurt it (its cry would drown the start of a key's sound); an enemy stands in
# line with the start cell, so that shots that way kill it. The unit test
# ProgramTestFloors.* hold the floor to that.
source "$(dirname "$0")/harness.sh"

SOUNDCHECK=$CW_TOOLS/soundcheck
TOLERANCE_MS=50
KILLS=60x22+282+4       # the kill count of the HUD
HEALTH=240x16+10+10     # the health bar
NOTICE=500x26+0+472     # the bottom line, where "Som desligado" shows while muted
QUIET_SEED=501          # see above
TARGET=Right            # the arrow key towards the enemy in line with the start cell

use_resources copy
rm -f "$CW_WORK"/resources/music/*.wav
record_music
# A mixing period of 256 samples (6 ms) instead of 1024, so that a sound lands in the
# recording within 6 ms of its start rather than 23.
cat >>"$CW_WORK/alsoft.conf" <<CONF
[general]
period_size = 256
CONF
recording=$CW_WORK/music.wav

# Presses a key for a moment of play, the press delivered while the game is stopped; adds the
# moment the game went on, in seconds of the machine's clock, to $moments, and where in its
# frame it was stopped to $stops.
timed_key()
{
    local key=$1
    send_key press "$key"
    moments+=("$sent_at")
    stops+=("$sent_between")
    sleep 0.2
    send_key release "$key"
    # The longest cooldown of a class is 1 s: each timed shot is a shot.
    sleep 1.1
}

# Timed keys in a run; leaves their moments in $moments. The hero stands on its start cell,
# out of every enemy's reach: a hero hurt meanwhile fails the test.
play_timed_keys()
{
    local key
    moments=() stops=()
    shot health-before
    # The hero of a new run shoots first when its class's cooldown has passed, at most 1 s; the
    # first key too follows a second of play, like every other.
    play 1.1
    for key in "$@"; do
        timed_key "$key"
    done
    shot health-after
    game_over_shown && fail "the hero died on a floor where no enemy can reach it"
    [ "$(differing_pixels health-before health-after $HEALTH)" -eq 0 ] ||
        fail "the hero was hurt on a floor where no enemy can reach it"
}

# Whether the kill count of the HUD, in a new screenshot, differs from the one at the start of
# the run.
kill_count_changed()
{
    shot kills-now
    [ "$(differing_text kills-start kills-now $KILLS)" -gt 0 ]
}

# Whether a new screenshot shows something on the bottom line that the unmuted one lacks.
notice_shown()
{
    shot muted
    [ "$(differing_pixels unmuted muted $NOTICE)" -gt 0 ]
}

# One session of the game, played and recorded whole (the wave writer completes its file when
# the game ends): timed keys in a run of the archer, a kill, then M and timed shots. The game
# keeps its mute: each session starts with settings of its own, so that one played again is
# not muted by the M of the one before.
play_session()
{
    export XDG_CONFIG_HOME=$CW_WORK/settings-$1
    start_game "" "" --seed $QUIET_SEED
    start_key_sender
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
    step "a run of the archer: shots in every direction and a drink of three potions, each timed"
    # The archer, who shoots the most damage in a second, wins its fights soonest.
    tap Right Right
    new_run
    shot kills-start
    # The health potion would hide a wound from the health bar: it is drunk later.
    play_timed_keys Up Right Down Left Up Right Down Left 2 3 4
    heard=("${moments[@]}")
    heard_stops=("${stops[@]}")

    step "the hero drinks its health potion and shoots $TARGET until it kills"
    hold 0.5 1
    press $TARGET
    play_until 60 kill_count_changed
    local killed=$?
    release $TARGET
    game_over_shown && fail "the hero died on a floor where no enemy can reach it"
    [ $killed -eq 0 ] || fail "no kill in a minute of shooting at the enemy in line"

    step "M mutes, then more shots"
    shot unmuted
    tap m
    play_until 10 notice_shown || fail "M did not show the notice of the muted sound"
    # Whatever rang before M has been cut off by now.
    play 0.3
    play_timed_keys Up Right Down Left
    muted=("${moments[@]}")
    stop_key_sender

    close_game
    expect_output "!Erro ao carregar musica!"
}

# The delay measured for a key includes the time the machine takes to let the game run after
# it goes on, which a busy machine can stretch for one key now and then. A game whose sounds
# come late does so in every session; a session with one late key is played again, twice at
# most, and says so.
for session in 1 2 3; do
    play_session $session
    step "each timed shot and drink was heard within $TOLERANCE_MS ms"
    "$SOUNDCHECK" follows "$recording" $TOLERANCE_MS "${heard[@]}" >"$CW_WORK/follows.txt"
    status=$?
    cat "$CW_WORK/follows.txt"
    in_frame=()
    for i in "${!heard_stops[@]}"; do
        [ "${heard_stops[$i]}" = between-frames ] || in_frame+=($((i + 1)))
    done
    echo "  the game was stopped between two frames for $((${#heard[@]} - ${#in_frame[@]}))" \
        "of ${#heard[@]} timed keys${in_frame[*]:+ (in a frame: keys ${in_frame[*]})}"
    [ $status -ne 2 ] || fail "soundcheck could not read the recording"
    [ $status -eq 0 ] && break
    [ $session -lt 3 ] ||
        fail "in three sessions, a key's sound did not start within $TOLERANCE_MS ms of the others'"
    echo "RETRY: in session $session, a key's sound came late: the session is played again"
done

step "the stretch of shooting after M is silent"
offset=$(sed -n 's/^offset //p' "$CW_WORK/follows.txt")
loud=$("$SOUNDCHECK" ringing "$recording" "$offset" "${heard[@]}") ||
    fail "soundcheck could not measure the recording"
quiet=$("$SOUNDCHECK" ringing "$recording" "$offset" "${muted[@]}") ||
    fail "soundcheck could not measure the muted stretch"
echo "  RMS in 16-bit units: $loud while heard, $quiet after M"
[ "$loud" -ge 30 ] || fail "the shots before M were not heard"
[ "$quiet" -le 1 ] || fail "the shots after M were heard"
echo "the shots and drinks were heard on time, and M silenced them"
