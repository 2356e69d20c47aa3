#!/usr/bin/env bash
# A potion key pressed just after the focus comes back, before the game has taken the return
# of the focus, counts: the flask is drunk. The game is held stopped from the return of the
# focus until the key is down, so that its next frame takes both together, however fast or
# slow the machine is.
source "$(dirname "$0")/harness.sh"

use_resources real
# A point of the health flask: red while full, black once drunk, darkened in a paused run.
FLASK_X=50
FLASK_Y=441
FULL_FLASK=ac3232

start_game
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
# The other window is opened first, so that the run is played only for moments before the
# pause: the hero stands among hunting enemies meanwhile.
open_other_window

step "a paladin's run starts with a full health flask"
focus_game
tap Left Left Return
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_BLACK 60
wait_for_pixel $FLASK_X $FLASK_Y $FULL_FLASK 60

step "another window takes the focus and the run pauses"
focus_other_window
deadline=$((SECONDS + 60))
while [ "$(pixel $FLASK_X $FLASK_Y)" = $FULL_FLASK ]; do
    [ $SECONDS -le $deadline ] || fail "the run did not pause without the focus"
    sleep 0.05
done

step "the focus comes back and 1 is pressed at once"
kill -STOP "$game_pid" || fail "cannot stop the game"
xdotool windowfocus --sync "$window" || fail "cannot give the game window the focus"
xdotool keydown 1
kill -CONT "$game_pid" || fail "cannot let the game go on"
wait_for_pixel $FLASK_X $FLASK_Y $CW_BLACK 60
release 1

close_game
expect_output
echo "the key pressed as the focus came back counted"
