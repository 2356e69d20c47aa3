# Steps shared by the tests that play an installed game: sourced after ../program/harness.sh.
# An installed game is started through its launcher from /, far from its asset tree, as a
# desktop menu or a terminal in another folder would start it.

# The title picture's place in the menu: 460 by 150 pixels centred 150 pixels above the middle.
CW_TITLE_REGION=460x150+20+25

# The menu shows the title picture of the installed tree, pixel for pixel, over the menu's
# background (an unreadable picture would leave the background there).
check_title()
{
    local picture=$1
    shot menu
    local differing
    differing=$(analyse differing-from-picture "$CW_WORK/menu.png" "$picture" $CW_MENU_COLOUR \
        $CW_TITLE_REGION)
    [ "$differing" = 0 ] || fail "the menu's title differs from $picture in $differing pixels"
}

# The menu shows the given controls picture of the installed tree, pixel for pixel: the one of
# the language the game speaks.
CW_CONTROLS_REGION=440x170+30+329
check_controls()
{
    local picture=$1
    shot menu-controls
    local differing
    differing=$(analyse differing-from-picture "$CW_WORK/menu-controls.png" "$picture" \
        $CW_MENU_COLOUR $CW_CONTROLS_REGION)
    [ "$differing" = 0 ] || fail "the menu's controls differ from $picture in $differing pixels"
}

# The window's icon property holds the given picture, of its size, pixel for pixel.
check_window_icon()
{
    local picture=$1 differing
    "$CW_XCONTROL" window-icon "$window" "$CW_WORK/icon-shown.png" ||
        fail "the window's icon cannot be read"
    differing=$(analyse differing-pixels "$picture" "$CW_WORK/icon-shown.png")
    [ "$differing" = 0 ] || fail "the window's icon differs from $picture in $differing pixels"
}

check_no_window_icon()
{
    xprop -id "$window" _NET_WM_ICON | grep -q "not found" ||
        fail "the window has an icon although its file is missing"
}

# Neither output stream reports a file that could not be loaded.
check_no_failed_loads()
{
    if grep -h "Failed to load" "$CW_WORK/out.txt" "$CW_WORK/err.txt"; then
        fail "the installed game could not load some of its files"
    fi
}

# Starts the installed game from / and checks the menu with its title and icon, a run started
# with Return, the close button ending the game with status 0, and silent output.
play_installed_game()
{
    local launcher=$1 tree=$2
    step "start $launcher from /"
    start_game "$launcher" /
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
    step "the menu shows the title picture and the window the game's icon"
    check_title "$tree/sprites/ui/spr_title.png"
    check_window_icon "$tree/icons/64x64.png"
    step "Return starts a run"
    tap Return
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_BLACK 60
    game_running || fail "the game ended while playing"
    step "close the window"
    close_game
    check_no_failed_loads
    expect_output
}
