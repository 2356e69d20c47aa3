# Sourced after harness.sh by the tests that play on a 3840 x 2160 screen under a window
# manager (openbox, started by harness.sh): the game window centred on the screen, the window
# found again after it was made anew, and pictures of the world at a whole scale. The game's
# settings are kept in a folder of the test's own.

SCREEN_WIDTH=3840
SCREEN_HEIGHT=2160
export XDG_CONFIG_HOME=$CW_WORK/config
CW_SETTINGS=$XDG_CONFIG_HOME/cavernwright/settings.txt

# Whether the game window is a side x side window, whole on the screen, with its centre no
# farther from the screen's centre than the decorations can shift it.
centred_window_of()
{
    local side=$1 x y w h left right top bottom
    read -r x y w h < <(client_area)
    read -r left right top bottom < <(decorations)
    placement="client area ${w}x${h} at ($x, $y), decorations $left $right $top $bottom"
    [ -n "$h" ] && [ "$w" -eq "$side" ] && [ "$h" -eq "$side" ] || return 1
    [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] || return 1
    [ $((x + w + right)) -le $SCREEN_WIDTH ] && [ $((y + h + bottom)) -le $SCREEN_HEIGHT ] || return 1
    local off_x=$((2 * x + w - SCREEN_WIDTH)) off_y=$((2 * y + h - SCREEN_HEIGHT))
    [ ${off_x#-} -le $((2 * (left + right) + 2)) ] && [ ${off_y#-} -le $((2 * (top + bottom) + 2)) ]
}

# Waits (generously) until the game window is side x side and centred on the screen.
expect_centred_window()
{
    local side=$1 deadline=$((SECONDS + 60))
    placement=""
    thaw_game
    until centred_window_of "$side"; do
        [ $SECONDS -le $deadline ] || fail "the window is not ${side}x$side and centred: $placement"
        sleep 0.1
    done
    echo "  $placement"
}

# Whether the game window covers the whole screen from its corner.
full_screen_window()
{
    local x y w h
    read -r x y w h < <(client_area)
    placement="client area ${w}x${h} at ($x, $y)"
    [ "$x" = 0 ] && [ "$y" = 0 ] && [ "$w" = $SCREEN_WIDTH ] && [ "$h" = $SCREEN_HEIGHT ]
}

# The game makes its window anew to go on or off the full screen: finds the new one, of the
# given size (full: the screen's) and name (as start_game looks for it), gives it the focus and
# leaves its id in $window.
find_window_again()
{
    local size=$1 deadline=$((SECONDS + 60)) candidate x y w h
    thaw_game
    while [ $SECONDS -le $deadline ]; do
        for candidate in $(xdotool search --onlyvisible --name "${CW_WINDOW_NAME:-^Cavernwright\$}" \
            2>/dev/null); do
            read -r x y w h < <(client_area "$candidate")
            if { [ "$size" = full ] && [ "$w" = $SCREEN_WIDTH ] && [ "$h" = $SCREEN_HEIGHT ]; } ||
                { [ "$w" = "$size" ] && [ "$h" = "$size" ]; }; then
                window=$candidate
                focus_game
                return 0
            fi
        done
        game_running || fail "the game ended while its window was made anew"
        sleep 0.1
    done
    fail "no game window of size $size appeared"
}

# Cuts a screenshot's region WxH+X+Y (all of it by default) into k x k blocks: succeeds when
# every block is of one colour, and leaves the region shrunk by k (a pixel of each block) as
# <name>-shrunk.png.
blocks_of_one_colour()
{
    local name=$1 k=$2 region=${3:-} width height
    local source=$CW_WORK/$name.png cropped=$CW_WORK/$name-region.png
    if [ -n "$region" ]; then
        convert "$source" -crop "$region" +repage "$cropped" || fail "cannot crop $name"
    else
        cp "$source" "$cropped"
    fi
    read -r width height < <(identify -format '%w %h\n' "$cropped")
    convert "$cropped" -sample "$((width / k))x$((height / k))!" "$CW_WORK/$name-shrunk.png" &&
        convert "$CW_WORK/$name-shrunk.png" -sample "${width}x${height}!" \
            "$CW_WORK/$name-blown.png" || fail "cannot resize $name"
    local differing
    differing=$(differing_pixels "$name-region" "$name-blown")
    echo "  $name: ${width}x$height in ${k}x$k blocks, $differing pixels unlike their block"
    [ "$differing" -eq 0 ]
}

# Closes the game and waits for it to end, as close_game does, and forgets its window.
end_game()
{
    close_game
    window=""
}
