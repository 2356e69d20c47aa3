# Shared steps of the tests that run the real program as a player would: each test gets a
# virtual display of its own, a working directory beside its own asset tree, the game started
# there with its standard output captured, the keyboard driven through XTEST by xdotool, the
# window read back pixel by pixel and its screenshots analysed by xcontrol. Everything the
# test starts ends with it; its files are removed when it passes and kept when it fails.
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
# The records of the runs a test plays are kept in a folder of the test's own, never in the
# player's; a test may point XDG_DATA_HOME elsewhere before it starts the game.
export XDG_DATA_HOME=$CW_WORK/data

# The menu and game-over background, and what a frame of play shows beyond the floor.
CW_MENU_COLOUR=312f2c
CW_BLACK=000000
# A window point that lies beyond the floor while the hero stands on its start cell, so that it
# shows the clear colour of each state.
CW_PROBE_X=3
CW_PROBE_Y=250

game_pid=""
game_frozen=no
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
# A picture that cannot be analysed ends the test (see analyse), even from inside $(...).
trap 'fail "xcontrol could not analyse the pictures (see above)"' USR1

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
# Its screen is 1024x768, or the size given as <width>x<height>; a test that needs another
# size sets CW_SCREEN_SIZE before it sources this file, which starts the display.
start_display()
{
    start_virtual_display "$CW_WORK" "${1:-}" || fail "the virtual display did not start"
}

# The window manager, with a settings and cache folder of this test's own, up when it has
# announced itself on the root window.
start_window_manager()
{
    XDG_CONFIG_HOME=$CW_WORK/wm XDG_CACHE_HOME=$CW_WORK/wm HOME=$CW_WORK/wm \
        openbox >"$CW_WORK/wm.txt" 2>&1 &
    helper_pids+=($!)
    local deadline=$((SECONDS + 60))
    while [ $SECONDS -le $deadline ]; do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        kill -0 "${helper_pids[-1]}" 2>/dev/null || fail "the window manager ended: $(cat "$CW_WORK/wm.txt")"
        sleep 0.1
    done
    fail "the window manager did not start"
}

# The client area of a window (the game's by default) on the screen as "x y width height".
client_area()
{
    xwininfo -id "${1:-$window}" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# The window manager's decorations around the game window as "left right top bottom".
decorations()
{
    local extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    echo "${extents:-0 0 0 0}"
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

# The sound card becomes OpenAL Soft's wave writer: whatever the game plays is recorded into
# $CW_WORK/music.wav, as 16-bit samples, which soundcheck reads (the writer's own choice is
# float), without dither, so that silence is silent.
record_music()
{
    cat >"$CW_WORK/alsoft.conf" <<CONF
[general]
sample-type = int16
dither = false
[wave]
file = $CW_WORK/music.wav
CONF
    export ALSOFT_DRIVERS=wave ALSOFT_CONF=$CW_WORK/alsoft.conf
}

# Starts the game and waits for its window (named Cavernwright, or as CW_WINDOW_NAME says), which
# then gets the keyboard focus. An installed
# game is started through another program (its launcher, which execs the game, so that the
# process stays the game's) and from another directory, and a game under valgrind by valgrind
# with its arguments: start_game [<program> <working directory> [<arguments>...]].
start_game()
{
    local program=${1:-$CW_GAME} directory=${2:-$CW_WORK/run}
    shift $(($# < 2 ? $# : 2))
    (cd "$directory" && LD_PRELOAD=$CW_GAME_PRELOAD exec "$program" "$@" \
        >"$CW_WORK/out.txt" 2>"$CW_WORK/err.txt") &
    game_pid=$!
    game_frozen=no
    # Generous: under valgrind, or on a busy machine, the window takes its time.
    window=$(timeout 120 xdotool search --sync --onlyvisible --name "${CW_WINDOW_NAME:-^Cavernwright\$}" 2>/dev/null |
        head -n 1)
    [ -n "$window" ] || fail "no game window appeared"
    focus_game
}

focus_game()
{
    thaw_game
    xdotool windowfocus --sync "$window" || fail "cannot give the game window the focus"
}

game_running()
{
    kill -0 "$game_pid" 2>/dev/null
}

# Play time and analysis time are kept apart. The game is a real-time program: whatever the
# test spends on screenshots and picture comparisons (seconds each on a busy machine) would
# otherwise be played, with the hero standing among hunting enemies. So a screenshot stops
# the game process (SIGSTOP) and leaves it stopped while the test looks at the pictures; the
# X server keeps the window's pixels, so more screenshots and pixel reads work on the stopped
# game. Every step that plays (keys, waiting for the game to draw, play) lets it go on first.
# The game caps the time of one frame, so a resumed game does not jump ahead.
freeze_game()
{
    if [ $game_frozen = no ] && [ -n "$game_pid" ]; then
        kill -STOP "$game_pid" 2>/dev/null && game_frozen=yes
    fi
    return 0
}

thaw_game()
{
    if [ $game_frozen = yes ]; then
        kill -CONT "$game_pid" 2>/dev/null
        game_frozen=no
    fi
    return 0
}

# Lets the game run for the given seconds of wall-clock time.
play()
{
    thaw_game
    sleep "$1"
}

# Lets the game play in steps of a fifth of a second until the command, run with the game
# stopped, succeeds; returns 1 after the given seconds of play without success.
play_until()
{
    local seconds=$1 played=0
    shift
    while [ $played -lt $((seconds * 5)) ]; do
        play 0.2
        played=$((played + 1))
        freeze_game
        "$@" && return 0
    done
    return 1
}

# Holds keys down in the running game; they stay held while it is stopped for a picture.
press()
{
    thaw_game
    xdotool keydown "$@"
}

release()
{
    xdotool keyup "$@"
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
    thaw_game
    while [ $SECONDS -le $deadline ]; do
        game_running || fail "the game ended while waiting for $colour at ($x, $y)"
        [ "$(pixel "$x" "$y")" = "$colour" ] && return 0
        sleep 0.05
    done
    fail "pixel ($x, $y) is $(pixel "$x" "$y"), not $colour, after $seconds s"
}

# Saves a screenshot of the game window as $CW_WORK/<name>.png; the game stays stopped until
# the test plays on.
shot()
{
    freeze_game
    import -window "$window" "$CW_WORK/$1.png" 2>/dev/null || fail "no screenshot of the window"
}

# Runs one of xcontrol's picture commands (see xcontrol.cpp), which prints one number. A
# picture that cannot be read or a region outside it is a fault of the test, not an answer:
# the test ends there, also when the number was asked for inside $(...).
analyse()
{
    "$CW_XCONTROL" "$@" && return 0
    kill -USR1 $$
    exit 1
}

# Number of pixels that differ between two screenshots, optionally inside a region WxH+X+Y.
differing_pixels()
{
    analyse differing-pixels "$CW_WORK/$1.png" "$CW_WORK/$2.png" ${3:+"$3"}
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
    analyse differing-text "$CW_WORK/$1.png" "$CW_WORK/$2.png" "$3"
}

# Counts the separate things drawn in a horizontal band WxH+X+Y of a screenshot on the menu
# background.
things_in_band()
{
    analyse things-in-band "$CW_WORK/$1.png" "$2" $CW_MENU_COLOUR
}

# Presses and releases keys, one after the other. The menu takes each press as an event; keys
# that the game reads as held while playing need press and release instead, since a frame
# may never see a key held for a few milliseconds.
tap()
{
    thaw_game
    xdotool key --delay 120 "$@"
}

# Holds keys down together for the given seconds of play.
hold()
{
    local seconds=$1
    shift
    press "$@"
    sleep "$seconds"
    release "$@"
}

# R on the game-over screen, held until the menu shows.
back_to_menu()
{
    press r
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
    release r
}

# The game-over screen: the window shows the background at all three points. The third lies
# between the news of a best run and the title, where no word of either language is drawn
# (and where the menu's title picture has its letters).
game_over_shown()
{
    local point
    for point in "$CW_PROBE_X $CW_PROBE_Y" "496 250" "250 90"; do
        [ "$(pixel $point)" = $CW_MENU_COLOUR ] || return 1
    done
}

new_run()
{
    tap Return
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_BLACK 60
    play 0.5
}

# Whether a new screenshot shows "Pausado" in the middle as the game draws it over a paused
# run, white pixel for white pixel.
CW_PAUSE_WORD=400x80+50+210
paused_shown()
{
    if [ ! -s "$CW_WORK/expected-pause.png" ]; then
        textshot "$CW_WORK/resources/font/uiFont.ttf" "$CW_WORK/expected-pause.png" \
            40 250 250 Pausado || fail "cannot draw the expected word"
    fi
    shot "$1"
    [ "$(differing_text "$1" expected-pause $CW_PAUSE_WORD)" -eq 0 ]
}

# Whether a new screenshot shows the run going on, without the pause's word.
run_shown()
{
    ! paused_shown "$1"
}

# Whether a new screenshot differs from an earlier one in more than the given number of pixels
# of the world, the band between the health bar and the flasks.
CW_WORLD=500x380+0+40
world_changed()
{
    local name=$1 earlier=$2 least=$3
    shot "$name"
    [ "$(differing_pixels "$earlier" "$name" $CW_WORLD)" -gt "$least" ]
}

# Closes the window with its close button's message and checks that the game ends with 0,
# within the given seconds (by default a minute: a sanitizer build on a busy machine takes
# seconds to tear down).
close_game()
{
    thaw_game
    if ! game_running; then
        wait "$game_pid"
        fail "the game had ended (status $?) before its window was closed"
    fi
    "$CW_XCONTROL" close "$window" || fail "cannot send the close message"
    local deadline=$((SECONDS + ${1:-60}))
    while game_running && [ $SECONDS -le $deadline ]; do
        sleep 0.05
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

# Timed keys go to the game's window through one xcontrol that runs all through a session
# (send-keys), so that a key takes a moment to send, not the start of a program. That xcontrol
# also stops the game for each key and lets it go on once the display has the key, and answers
# the moment it went on: the game stands stopped only for the display's answer, and the sound
# writer, stopped with it, has little to catch up on when it goes on.
start_key_sender()
{
    coproc KEYS { exec "$CW_XCONTROL" send-keys "$window" "$game_pid"; }
    helper_pids+=("$KEYS_PID")
}

# Sends a press or a release of a key to the running game, and leaves in $sent_at the moment
# the game went on after it, and in $sent_between whether the game was stopped between two of
# its frames (between-frames) or in one (in-frame).
send_key()
{
    local reply
    thaw_game
    echo "$1 $2" >&"${KEYS[1]}"
    read -r reply sent_at sent_between <&"${KEYS[0]}"
    [ "$reply" = ok ] || fail "xcontrol could not send the window a $1 of $2"
}

stop_key_sender()
{
    exec {KEYS[1]}>&-
    wait "$KEYS_PID"
}

# Opens a small window of another program, which can take the keyboard focus away from the
# game, and leaves its id in $other; it goes when the test ends.
open_other_window()
{
    "$CW_XCONTROL" decoy "Another program" &
    helper_pids+=($!)
    other=$(timeout 60 xdotool search --sync --onlyvisible --name '^Another program$' | head -n 1)
    [ -n "$other" ] || fail "the other window did not appear"
}

focus_other_window()
{
    xdotool windowfocus --sync "$other"
    [ "$(xdotool getwindowfocus)" = "$other" ] || fail "the other window did not get the focus"
}

start_display "${CW_SCREEN_SIZE:-}"

# A short run through every screen and key of the game: the menu, a run with walking,
# shooting and every potion, and the close button. The game must keep drawing throughout and
# end with 0.
play_a_little()
{
    step "the menu is drawn"
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
    step "choose a class and start a run"
    tap Right Right Left Return
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_BLACK 60
    step "walk, shoot and drink every potion"
    hold 0.4 d s
    hold 0.3 Up Right
    hold 0.4 w a
    hold 0.3 Down Left
    hold 0.5 1 2 3 4
    game_running || fail "the game ended while playing"
    shot playing
    step "close the window"
    close_game
}

