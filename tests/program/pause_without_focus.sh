#!/usr/bin/env bash
# Another window takes the focus during a run: the run pauses. The window shows the scene as it
# stopped, darkened, with "Pausado" in the middle; enemies and shots stand still, and the
# music, recorded through OpenAL Soft's wave writer, falls silent. With the focus back the
# music and the run go on.
source "$(dirname "$0")/harness.sh"

use_resources copy
record_music

PAUSE_SECONDS=4
# The first floor of this seed has no enemy within hunting range of the start cell: the hero
# stands there unharmed all through the test.
QUIET_SEED=3

# One pause: shots in flight and enemies on the move when the other window takes the focus,
# then the frozen screen over a second, then the focus back.
#
# The recording runs on the game's own clock: while the test stops the game to look at a
# picture, the wave writer stops too, and catches up when the game goes on. So each moment is
# taken from the recording while the game plays, or once the pause or the run is seen on the
# screen, never across a stop that the music may still have to catch up on.
pause_and_resume()
{
    focus_game
    # Walk and shoot, so that the scene is moving when the pause comes.
    press d s Down
    play 0.3
    shot moving-1
    play 1
    shot moving-2
    [ "$(differing_pixels moving-1 moving-2)" -gt 0 ] || fail "nothing moved in a second of play"
    # A stretch of music played in real time before the pause, then the scene as the pause
    # comes, to compare the darkened one with.
    play 2
    shot lit

    focus_other_window
    # The keys stay held in the other window all through the pause.
    play_until 20 paused_shown paused-1 ||
        fail "the paused screen does not show \"Pausado\" in the middle as the game draws its texts"
    paused_at=$(recorded_bytes)
    play 1
    shot paused-2
    play $((PAUSE_SECONDS - 2))
    release d s Down
    game_running || fail "the game ended during the pause"
    paused_scene_frozen_and_darkened lit paused-1 paused-2 $CW_PAUSE_WORD

    focus_game
    play_until 20 run_shown resumed || fail "\"Pausado\" stays after the focus came back"
    resumed_at=$(recorded_bytes)
    # Of right and down, or left and up, one pair leads away from where the hero stands.
    local way walked=no
    for way in "d s" "a w"; do
        press $way
        play_until 3 world_changed walked resumed 20000 && walked=yes
        release $way
        [ $walked = yes ] && break
    done
    [ $walked = yes ] || fail "the run did not go on with the focus back"
    game_over_shown && fail "the hero died on a floor with no enemy near"
    # Long enough for a stretch of music after the pause.
    play 2
    ended_at=$(recorded_bytes)
}

start_game "" "" --seed $QUIET_SEED
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
step "a paladin's run (the sturdiest class), with its music"
tap Left Left
new_run
play 2

open_other_window

step "another window takes the focus during the run, then gives it back"
pause_and_resume

step "the window still closes normally"
close_game
expect_output

step "the music fell silent during the pause and went on after it"
music_silent_during_pause "$paused_at" "$resumed_at" "$ended_at"
echo "the run paused without the focus"
