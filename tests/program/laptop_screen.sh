#!/usr/bin/env bash
# The game on a laptop's 1366 x 768 screen under a window manager. O opens the options, where
# the player turns the music and the effects down, has the full screen filled and goes to it;
# Esc goes back to the menu, which then stands 768 pixels high in the middle between black
# bars: the menu at 1 x enlarged by 2 with nearest texels and reduced with linear filtering,
# pixel for pixel, so that every pixel of the world is 1 or 2 screen pixels wide and high. The
# settings keep all of it. Esc in the menu asks "Sair?": Esc stays, Return ends the game with 0.
CW_SCREEN_SIZE=1366x768
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/large_screen.sh"
SCREEN_WIDTH=1366
SCREEN_HEIGHT=768
use_resources real

# The setting of a name in the settings file.
setting()
{
    sed -n "s/^$1 //p" "$CW_SETTINGS" 2>/dev/null
}

step "a window manager runs on a 1366 x 768 screen"
start_window_manager

step "the menu in a window at 1 x: the world itself, for comparison"
start_game "$CW_GAME" "$CW_WORK/run" --seed 19
expect_centred_window 500
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
play 1
shot menu-1x

step "O: the options; the music down two steps, the effects one, the full screen filled"
tap o
# Music, Left twice; Down to the effects, Left; Down three times to the fit, Right: filled;
# Up to the full screen, Right: on.
tap Left Left Down Left Down Down Down Right Up
shot options
tap Right
find_window_again full
full_screen_window || fail "the full-screen window is not the whole screen: $placement"

# Whether a new screenshot shows the menu filling the screen: the menu at 1 x enlarged by 2
# and reduced into the 768 x 768 square in the middle, black bars beside it.
menu_filled()
{
    shot filled
    [ "$(analyse differing-from-filled "$CW_WORK/filled.png" "$CW_WORK/menu-1x.png" 2 \
        768x768+299+0)" -eq 0 ] &&
        [ "$(differing_pixels filled black 299x768+0+0)" -eq 0 ] &&
        [ "$(differing_pixels filled black 299x768+1067+0)" -eq 0 ]
}
convert -size 1366x768 xc:black "$CW_WORK/black.png"

step "Esc: the menu, as high as the screen, every pixel of the world 1 or 2 screen pixels wide"
tap Escape
if ! play_until 60 menu_filled; then
    fail "the full screen does not show the menu filled: $(analyse differing-from-filled \
"$CW_WORK/filled.png" "$CW_WORK/menu-1x.png" 2 768x768+299+0) pixels of the square unlike it, \
$(differing_pixels filled black 299x768+0+0) and $(differing_pixels filled black 299x768+1067+0) \
of the bars not black"
fi

step "the settings keep the volumes, the fit and the full screen"
deadline=$((SECONDS + 60))
until [ "$(setting music)" = 80 ] && [ "$(setting effects)" = 90 ] && [ "$(setting fit)" = fill ] &&
    [ "$(setting fullscreen)" = on ]; do
    [ $SECONDS -le $deadline ] || fail "the settings were not kept: $(cat "$CW_SETTINGS" 2>&1)"
    play 0.2
done
[ "$(head -n 1 "$CW_SETTINGS")" = "cavernwright-settings 1" ] || fail "no version line"

step "Esc asks over the menu; Esc again stays, and the menu is as it was"
asked()
{
    shot asked
    [ "$(differing_pixels asked filled 768x768+299+0)" -gt 1000 ]
}
not_asked()
{
    shot stayed
    [ "$(differing_pixels stayed filled)" -eq 0 ]
}
tap Escape
play_until 60 asked || fail "Esc in the menu showed no question"
tap Escape
play_until 60 not_asked || fail "Esc did not take the question away"
game_running || fail "the game ended after Esc, Esc"

step "Esc, Return: the game ends with 0"
tap Escape
play_until 60 asked || fail "Esc in the menu showed no question"
tap Return
deadline=$((SECONDS + 60))
while game_running && [ $SECONDS -le $deadline ]; do
    sleep 0.05
done
game_running && fail "the game did not end after Esc, Return"
wait "$game_pid"
status=$?
game_pid=""
[ $status -eq 0 ] || fail "the game ended with status $status"
expect_output

step "the next start is on the full screen, filled, from the settings"
start_game
find_window_again full
wait_for_pixel 304 384 $CW_MENU_COLOUR 60
play 1
menu_filled || fail "the full screen of the next start is not filled"
end_game
expect_output
echo "the options filled the laptop's full screen, and Esc, Return ended the game"
