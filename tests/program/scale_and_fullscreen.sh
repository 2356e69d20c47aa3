#!/usr/bin/env bash
# The game on a 3840 x 2160 screen under a window manager: its window opens at the largest
# whole scale that fits (3: 1500 x 1500), centred, every pixel of the world a 3 x 3 block, the
# same picture as at 1 x; F11 puts the world on the full screen at 4 x, centred between black
# bars, and back, with the run as it was; the scale keys (a German keyboard's too) and --scale
# size the window.
CW_SCREEN_SIZE=3840x2160
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/large_screen.sh"
use_resources real

step "a window manager runs on a 3840 x 2160 screen"
start_window_manager

step "the menu at 1 x (--scale 1), for comparison"
start_game "$CW_GAME" "$CW_WORK/run" --scale 1 --seed 19
expect_centred_window 500
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
play 1
shot menu-1x
end_game

step "without settings or options the window is 1500 x 1500, centred"
start_game "$CW_GAME" "$CW_WORK/run" --seed 19
expect_centred_window 1500
wait_for_pixel $((3 * CW_PROBE_X)) $((3 * CW_PROBE_Y)) $CW_MENU_COLOUR 60
play 1
shot menu-3x

step "the menu is made of 3 x 3 blocks, and shrunk by 3 it is the menu at 1 x"
blocks_of_one_colour menu-3x 3 || fail "the menu at 3 x has blocks of more than one colour"
changed=$(differing_pixels menu-3x-shrunk menu-1x)
[ "$changed" -eq 0 ] || fail "the menu at 3 x shrunk by 3 differs from the menu at 1 x in $changed pixels"

# Whether the paused scene stands still and darkened: a new screenshot, half a second of play
# after another, the same, and darker than the run before the pause.
paused_still()
{
    shot paused-3x
    play 0.5
    shot paused-3x-again
    [ "$(differing_pixels paused-3x paused-3x-again)" -eq 0 ] &&
        [ $(($(analyse mean-brightness "$CW_WORK/paused-3x.png") * 10)) -lt $((lit * 8)) ]
}

# Whether a new screenshot of the full screen shows, shrunk by 4, the paused scene of the window.
full_screen_shows_the_pause()
{
    shot full
    blocks_of_one_colour full 4 2000x2000+920+80 >/dev/null &&
        [ "$(differing_pixels full-shrunk paused-3x-shrunk)" -eq 0 ]
}

# Whether a new screenshot of the window (named $1) shows the paused scene as it was.
window_shows_the_pause()
{
    shot "$1"
    [ "$(differing_pixels paused-3x "$1")" -eq 0 ]
}

step "a run, paused with Esc"
focus_game
tap Return
wait_for_pixel $((3 * CW_PROBE_X)) $((3 * CW_PROBE_Y)) $CW_BLACK 60
play 1
shot lit
lit=$(analyse mean-brightness "$CW_WORK/lit.png")
tap Escape
play_until 60 paused_still || fail "the run did not stand still, darkened, after Esc"
blocks_of_one_colour paused-3x 3 || fail "the paused run at 3 x has blocks of more than one colour"

step "F11: the full screen, the world at 4 x in the middle between black bars, still paused"
tap F11
find_window_again full
full_screen_window || fail "the full-screen window is not the whole screen: $placement"
play_until 60 full_screen_shows_the_pause ||
    fail "the full screen does not show the paused scene in 4 x 4 blocks in its middle"
convert -size ${SCREEN_WIDTH}x$SCREEN_HEIGHT xc:black "$CW_WORK/black.png"
for bar in 920x2160+0+0 920x2160+2920+0 2000x80+920+0 2000x80+920+2080; do
    changed=$(differing_pixels full black $bar)
    [ "$changed" -eq 0 ] || fail "the bar $bar is not black ($changed pixels)"
done
changed=$(differing_pixels full black 2000x2000+920+80)
[ "$changed" -gt 100000 ] || fail "the world is not shown in the middle (only $changed pixels not black)"
blocks_of_one_colour full 4 2000x2000+920+80 || fail "the world on the full screen is not in 4 x 4 blocks"

step "F11 again: the window of 1500 x 1500, centred, with the run as it was (same floor, same hero)"
tap F11
find_window_again 1500
expect_centred_window 1500
play_until 60 window_shows_the_pause back ||
    fail "the run changed across the full screen ($(differing_pixels paused-3x back) pixels)"

step "Alt+Return goes to the full screen and back too"
tap alt+Return
find_window_again full
tap alt+Return
find_window_again 1500
play_until 60 window_shows_the_pause back-again ||
    fail "the run changed across Alt+Return ($(differing_pixels paused-3x back-again) pixels)"

step "Esc: the run goes on"
paused=$(analyse mean-brightness "$CW_WORK/paused-3x.png")
lit_again()
{
    shot going-on
    [ $((paused * 10)) -lt $(($(analyse mean-brightness "$CW_WORK/going-on.png") * 8)) ]
}
tap Escape
play_until 60 lit_again || fail "the run did not go on after the pause"

step "the scale keys: - to 1000 and 500, no further; + back to 1500, no further"
tap minus
expect_centred_window 1000
tap minus
expect_centred_window 500
tap minus
play 1
expect_centred_window 500
tap plus
expect_centred_window 1000
tap equal
expect_centred_window 1500
tap KP_Add
play 1
expect_centred_window 1500
tap KP_Subtract
expect_centred_window 1000
end_game

step "a German keyboard: its main + key, which SFML cannot name, and its - step the scale"
setxkbmap de
start_game "$CW_GAME" "$CW_WORK/run" --scale 1
expect_centred_window 500
tap plus
expect_centred_window 1000
tap minus
expect_centred_window 500
end_game
setxkbmap us

step "--scale 2 opens a window of 1000 x 1000, and F11 in the menu returns to it"
start_game "$CW_GAME" "$CW_WORK/run" --scale 2
expect_centred_window 1000
wait_for_pixel $((2 * CW_PROBE_X)) $((2 * CW_PROBE_Y)) $CW_MENU_COLOUR 60
tap F11
find_window_again full
tap F11
find_window_again 1000
wait_for_pixel $((2 * CW_PROBE_X)) $((2 * CW_PROBE_Y)) $CW_MENU_COLOUR 60
end_game
expect_output

step "a recording watched keeps its window's name on the full screen and back"
CW_WINDOW_NAME='^Cavernwright - gravação$'
start_game "$CW_GAME" "$CW_WORK/run" --scale 2 \
    --replay "$(dirname "$0")/../runs/catalogue/warrior-19.cwrun"
tap F11
find_window_again full
tap F11
find_window_again 1000
end_game
expect_output
unset CW_WINDOW_NAME
echo "the game scaled its window and went to the full screen and back"
