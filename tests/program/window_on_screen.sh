#!/usr/bin/env bash
# The game window opens whole on a full HD screen, in its middle, under a real window manager
# (openbox), and the menu's keys work there. SFML alone would put the window at (710, 710),
# with the potions and the controls picture of the menu below the screen.
CW_SCREEN_SIZE=1920x1080
source "$(dirname "$0")/harness.sh"

SCREEN_WIDTH=1920
SCREEN_HEIGHT=1080
use_resources real

# Whether the whole window, decorations included, lies on the screen, and its centre lies no
# farther from the screen's centre than the decorations can shift it.
placed_on_screen()
{
    read -r x y w h < <(client_area)
    read -r left right top bottom < <(decorations)
    placement="client area ${w}x${h} at ($x, $y), decorations $left $right $top $bottom"
    [ -n "$h" ] && [ "$w" -eq 500 ] && [ "$h" -eq 500 ] || return 1
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] || return 1
    [ $((x + w + right)) -le $SCREEN_WIDTH ] && [ $((y + h + bottom)) -le $SCREEN_HEIGHT ] || return 1
    local off_x=$((2 * x + w - SCREEN_WIDTH)) off_y=$((2 * y + h - SCREEN_HEIGHT))
    [ ${off_x#-} -le $((2 * (left + right) + 2)) ] && [ ${off_y#-} -le $((2 * (top + bottom) + 2)) ]
}

# Waits until the window lies whole on the screen, in its middle, and says where.
wait_until_placed()
{
    placement=""
    local deadline=$((SECONDS + 30))
    until placed_on_screen; do
        [ $SECONDS -le $deadline ] || fail "the window is not whole and centred on the screen: $placement"
        sleep 0.1
    done
    echo "  $placement"
}

step "a window manager runs on a 1920 x 1080 screen"
start_window_manager
start_game

step "the window lies whole on the screen, in its middle"
wait_until_placed

step "the menu's keys start a run"
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
focus_game
tap Right Return
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_BLACK 60

step "the window closes"
close_game
expect_output

step "--scale 3 does not fit: the window opens at the largest scale that does, and says so"
start_game "$CW_GAME" "$CW_WORK/run" --scale 3
wait_until_placed
grep -qx "cavernwright: --scale 3 não cabe nesta área de trabalho de 1920 x 1080; a janela abre na escala 1" \
    "$CW_WORK/err.txt" || fail "the smaller scale was not told: $(cat "$CW_WORK/err.txt")"
close_game
expect_output

step "and in the language chosen"
start_game "$CW_GAME" "$CW_WORK/run" --scale 3 --language en
wait_until_placed
grep -qx "cavernwright: --scale 3 does not fit this 1920 x 1080 desktop; the window opens at scale 1" \
    "$CW_WORK/err.txt" || fail "the smaller scale was not told in English: $(cat "$CW_WORK/err.txt")"
close_game
expect_output
echo "the window opened on the screen"
