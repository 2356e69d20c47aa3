#!/usr/bin/env bash
# Esc pauses a run as the lost focus does: the scene stands still, darkened under "Pausado",
# with "Esc para continuar" below it, and the music, recorded through OpenAL Soft's wave
# writer, falls silent. Esc again and the run and its music go on.
source "$(dirname "$0")/harness.sh"

use_resources copy
record_music

# The first floor of this seed has no enemy within hunting range of the start cell, so no
# enemy moves unless the hero walks towards it, and the hero outlives the test.
QUIET_SEED=3
PAUSE_SECONDS=4
# "Pausado" and, under it, "Esc para continuar", as the game draws a pause of the player's.
PAUSE_TEXTS=400x100+50+215

# Whether a new screenshot shows both texts of the player's pause, white pixel for white pixel.
player_pause_shown()
{
    if [ ! -s "$CW_WORK/expected-player-pause.png" ]; then
        textshot "$CW_WORK/resources/font/uiFont.ttf" "$CW_WORK/expected-player-pause.png" \
            40 250 250 Pausado 16 250 290 "Esc para continuar" ||
            fail "cannot draw the expected texts"
    fi
    shot "$1"
    [ "$(differing_text "$1" expected-player-pause $PAUSE_TEXTS)" -eq 0 ]
}

run_goes_on()
{
    ! player_pause_shown "$1"
}

start_game "" "" --seed $QUIET_SEED
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
step "a run on a quiet first floor, with its music"
new_run
# Past the blinking of the first moments, with a stretch of music before the pause.
play 2.5
shot lit

step "Esc pauses the run"
# The hero walks and shoots into the pause, so that the scene would move if it went on.
press d s Down
tap Escape
play_until 20 player_pause_shown paused-1 ||
    fail "Esc did not show \"Pausado\" and \"Esc para continuar\" as the game draws its texts"
# Taken once the pause shows, while the game is stopped: the music up to here is written.
paused_at=$(recorded_bytes)
play 1
shot paused-2
play $((PAUSE_SECONDS - 1))
release d s Down
game_running || fail "the game ended during the pause"
paused_scene_frozen_and_darkened lit paused-1 paused-2 $PAUSE_TEXTS

step "Esc again: the run goes on"
tap Escape
play_until 20 run_goes_on resumed || fail "\"Pausado\" stays after a second Esc"
resumed_at=$(recorded_bytes)
# Of right and down, or left and up, one pair leads away from where the hero stands; keys
# held across the pause wait for a new press, so they are pressed anew here.
walked=no
for way in "d s" "a w"; do
    press $way
    play_until 5 world_changed walked resumed 20000 && walked=yes
    release $way
    [ $walked = yes ] && break
done
[ $walked = yes ] || fail "the run did not go on after the second Esc"
game_over_shown && fail "the hero died on a floor with no enemy near"
play 2
ended_at=$(recorded_bytes)

step "the window still closes normally"
close_game
expect_output

step "the music fell silent during the pause and went on after it"
music_silent_during_pause "$paused_at" "$resumed_at" "$ended_at"
echo "Esc paused the run and Esc resumed it"
