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
    convert "$picture" -background "#$CW_MENU_COLOUR" -flatten "$CW_WORK/title-expected.png"
    convert "$CW_WORK/menu.png" -crop "$CW_TITLE_REGION" +repage "$CW_WORK/title-shown.png"
    local differing
    differing=$(compare -metric AE "$CW_WORK/title-expected.png" "$CW_WORK/title-shown.png" \
        null: 2>&1 | cut -d' ' -f1)
    [ "$differing" = 0 ] || fail "the menu's title differs from $picture in $differing pixels"
}

# The window's icon property holds the given picture: its width, height and ARGB pixels.
check_window_icon()
{
    local picture=$1
    { identify -format '%w\n%h\n' "$picture"
      convert "$picture" -depth 8 rgba:- | od -An -v -tu1 -w4 |
          awk '{ printf "%.0f\n", $4 * 16777216 + $1 * 65536 + $2 * 256 + $3 }'
    } >"$CW_WORK/icon-expected.txt"
    xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= *//' | tr ',' '\n' |
        tr -d ' ' >"$CW_WORK/icon-shown.txt"
    cmp -s "$CW_WORK/icon-expected.txt" "$CW_WORK/icon-shown.txt" ||
        fail "the window's icon is not $picture ($(head -c 80 "$CW_WORK/icon-shown.txt" | tr '\n' ' '))"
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
