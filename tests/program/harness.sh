# Shared steps of the tests that run the real program as a player would: each test gets a
# virtual display of its own, a working directory beside its own asset tree, the game started
# there with its standard output captured, the keyboard driven through XTEST by xdotool and the
# window read back pixel by pixel.
#
# A test script sources this file with the arguments <game program> <directory of the helpers>
# (the build's bin/, which holds xcontrol and textshot).

set -uo pipefail

CW_GAME=$(readlink -f "$1")
CW_TOOLS=$(readlink -f "$2")
CW_XCONTROL=$CW_TOOLS/xcontrol
CW_RESOURCES=$(readlink -f "$(dirname "$CW_GAME")/../resources")
source "$(dirname "${BASH_SOURCE[0]}")/../support/display.sh"
CW_TEST=$(basename "$0" .sh)
# A library to preload (the sanitizer build's) is meant for the game, not for every helper.
CW_GAME_PRELOAD=${LD_PRELOAD:-}
unset LD_PRELOAD
CW_WORK=$(mktemp -d "/tmp/cw-${CW_TEST}.XXXXXX")
mkdir -p "$CW_WORK/run"

# The menu and game-over background, and what a frame of play shows beyond the floor.
CW_MENU_COLOUR=312f2c
CW_BLACK=000000
# A window point that lies beyond the floor while the hero stands on its start cell, so that it
# shows the clear colour of each state.
CW_PROBE_X=3
CW_PROBE_Y=250

game_pid=""
window=""
xvfb_pid=""
helper_pids=()

finish()
{
    local status=$?
    for pid in "${helper_pids[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    if [ $status -eq 0 ]; then
        rm -rf "$CW_WORK"
    else
        echo "screenshots and output kept in $CW_WORK"
    fi
}
trap finish EXIT

fail()
{
    echo "FAIL: $*"
    for stream in out err; do
        if [ -s "$CW_WORK/$stream.txt" ]; then
            echo "--- game's std$stream (last lines):"
            tail -n 20 "$CW_WORK/$stream.txt"
        fi
    done
    exit 1
}

step()
{
    echo "- $*"
}

# A display of this test's own, so that no other window takes the focus or covers the game.
start_display()
{
    start_virtual_display "$CW_WORK" || fail "the virtual display did not start"
}

# The asset tree the game finds at ../resources: none, the real one, or a copy to spoil.
use_resources()
{
    case $1 in
    none) ;;
    real) ln -s "$CW_RESOURCES" "$CW_WORK/resources" ;;
    copy) cp -r "$CW_RESOURCES" "$CW_WORK/resources" ;;
    esac
}

# Starts the game and waits for its window, which then gets the keyboard focus. An installed
# game is started through another program (its launcher) and from another directory:
# start_game [<program> <working directory>].
start_game()
{
    local program=${1:-$CW_GAME} directory=${2:-$CW_WORK/run}
    (cd "$directory" && LD_PRELOAD=$CW_GAME_PRELOAD exec "$program" \
        >"$CW_WORK/out.txt" 2>"$CW_WORK/err.txt") &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Cavernwright$' 2>/dev/null |
        head -n 1)
    [ -n "$window" ] || fail "no game window appeared"
    focus_game
}

focus_game()
{
    xdotool windowfocus --sync "$window" || fail "cannot give the game window the focus"
}

game_running()
{
    kill -0 "$game_pid" 2>/dev/null
}

# Prints the colour of a window pixel as rrggbb.
pixel()
{
    "$CW_XCONTROL" pixel "$window" "$1" "$2"
}

# Waits until the window pixel (x, y) has the colour, for at most the given seconds.
wait_for_pixel()
{
    local x=$1 y=$2 colour=$3 seconds=${4:-10}
    local deadline=$((SECONDS + seconds))
    while [ $SECONDS -le $deadline ]; do
        game_running || fail "the game ended while waiting for $colour at ($x, $y)"
        [ "$(pixel "$x" "$y")" = "$colour" ] && return 0
        sleep 0.05
    done
    fail "pixel ($x, $y) is $(pixel "$x" "$y"), not $colour, after $seconds s"
}

# Saves a screenshot of the game window as $CW_WORK/<name>.png.
shot()
{
    import -window "$window" "$CW_WORK/$1.png" 2>/dev/null || fail "no screenshot of the window"
}

# Number of pixels that differ between two screenshots, optionally inside a region WxH+X+Y.
differing_pixels()
{
    local a=$CW_WORK/$1.png b=$CW_WORK/$2.png region=${3:-}
    if [ -n "$region" ]; then
        convert "$a" -crop "$region" +repage "$CW_WORK/crop-a.png"
        convert "$b" -crop "$region" +repage "$CW_WORK/crop-b.png"
        a=$CW_WORK/crop-a.png
        b=$CW_WORK/crop-b.png
    fi
    compare -metric AE "$a" "$b" null: 2>&1 | cut -d' ' -f1
}

# Draws texts as the game's game-over screen does (textshot), with the game's preload.
textshot()
{
    LD_PRELOAD=$CW_GAME_PRELOAD "$CW_TOOLS/textshot" "$@"
}

# Number of pixels that differ between the white texts of two screenshots inside a region
# WxH+X+Y, whatever lies behind the texts.
differing_text()
{
    local region=$3
    convert "$CW_WORK/$1.png" -crop "$region" +repage -fill black +opaque white "$CW_WORK/text-a.png"
    convert "$CW_WORK/$2.png" -crop "$region" +repage -fill black +opaque white "$CW_WORK/text-b.png"
    compare -metric AE "$CW_WORK/text-a.png" "$CW_WORK/text-b.png" null: 2>&1 | cut -d' ' -f1
}

# Presses and releases keys, one after the other.
tap()
{
    xdotool key --delay 120 "$@"
}

# Holds keys down together for the given seconds.
hold()
{
    local seconds=$1
    shift
    xdotool keydown "$@"
    sleep "$seconds"
    xdotool keyup "$@"
}

# The game-over screen: the window shows the background at all three points.
game_over_shown()
{
    local point
    for point in "$CW_PROBE_X $CW_PROBE_Y" "496 250" "250 60"; do
        [ "$(pixel $point)" = $CW_MENU_COLOUR ] || return 1
    done
}

new_run()
{
    tap Return
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_BLACK 10
    sleep 0.5
}

# Runs one check of the playing screen. A hero swarmed at the start may die during it: then
# the check is played again in a new run (R, Return), at most four times.
while_playing()
{
    local attempt
    for attempt in 1 2 3 4; do
        "$@" || return 1
        game_over_shown || return 0
        echo "  the hero died during the check: again in a new run"
        focus_game
        tap r
        wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 10
        new_run
    done
    fail "the hero died during every attempt at: $*"
}

# Closes the window with its close button's message and checks that the game ends with 0.
close_game()
{
    "$CW_XCONTROL" close "$window" || fail "cannot send the close message"
    local waited=0
    while game_running && [ $waited -lt 200 ]; do
        sleep 0.05
        waited=$((waited + 1))
    done
    game_running && fail "the game did not end after its window was closed"
    wait "$game_pid"
    local status=$?
    game_pid=""
    [ $status -eq 0 ] || fail "the game ended with status $status"
}

# Standard output may hold only the given lines, each any number of times; each line given
# with a leading '!' must also occur at least once.
expect_output()
{
    local line allowed=()
    for line in "$@"; do
        allowed+=("${line#!}")
        if [ "${line:0:1}" = "!" ] && ! grep -qxF -- "${line#!}" "$CW_WORK/out.txt"; then
            fail "standard output lacks \"${line#!}\""
        fi
    done
    while IFS= read -r line; do
        local known=no candidate
        for candidate in "${allowed[@]}"; do
            [ "$line" = "$candidate" ] && known=yes
        done
        [ $known = yes ] || fail "unexpected line on standard output: \"$line\""
    done <"$CW_WORK/out.txt"
}

start_display

# A short run through every screen and key of the game: the menu, a run with walking,
# shooting and every potion, and the close button. The game must keep drawing throughout and
# end with 0.
play_a_little()
{
    step "the menu is drawn"
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 20
    step "choose a class and start a run"
    tap Right Right Left Return
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_BLACK 10
    step "walk, shoot and drink every potion"
    hold 0.4 d s
    hold 0.3 Up Right
    hold 0.4 w a
    hold 0.3 Down Left
    tap 1 2 3 4
    sleep 0.5
    game_running || fail "the game ended while playing"
    shot playing
    step "close the window"
    close_game
}

# The colours of one row of pixels, as rrggbb lines from left to right.
pixel_row()
{
    local name=$1 y=$2
    convert "$CW_WORK/$name.png" -crop "500x1+0+$y" +repage -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# Counts the separate things drawn in a horizontal band WxH+X+Y of a screenshot on the menu
# background: columns showing anything but the background, grouped into runs.
things_in_band()
{
    local name=$1 band=$2
    convert "$CW_WORK/$name.png" -crop "$band" +repage \
        -fill black -opaque "#$CW_MENU_COLOUR" -fill white +opaque black \
        -scale "x1!" -depth 8 txt:- |
        sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
        awk '{ on = ($1 != "000000") } on && !was { runs++ } { was = on } END { print runs + 0 }'
}
