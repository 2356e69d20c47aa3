#!/usr/bin/env bash
# Started where no graphical display answers (DISPLAY unset, or naming a display that does not
# exist), the game says so in one line on standard error, naming the display it tried, and ends
# with status 1: no window, no abort inside the window library, no core dump, nothing on
# standard output.
set -uo pipefail

game=$(readlink -f "$1")
resources=$(readlink -f "$(dirname "$game")/../resources")
# A library to preload (the sanitizer build's) is meant for the game only.
preload=${LD_PRELOAD:-}
unset LD_PRELOAD
work=$(mktemp -d "/tmp/cw-no_display.XXXXXX")
mkdir -p "$work/run"
ln -s "$resources" "$work/resources"

fail()
{
    echo "FAIL: $*"
    for stream in out err; do
        echo "--- game's std$stream:"
        cat "$work/$stream.txt" 2>/dev/null
    done
    echo "output kept in $work"
    exit 1
}

# Runs the game with the given DISPLAY ("" for none) and checks how it ends; the line on
# standard error must contain the given text.
expect_refusal()
{
    local display=$1 named=$2 status
    rm -f "$work/run"/core*
    (
        cd "$work/run" || exit 99
        ulimit -c unlimited 2>/dev/null
        if [ -z "$display" ]; then unset DISPLAY; else export DISPLAY=$display; fi
        # Generous: a sanitizer build on a loaded machine starts slowly.
        LD_PRELOAD=$preload exec timeout 120 "$game" >"$work/out.txt" 2>"$work/err.txt"
    )
    status=$?
    [ $status -eq 1 ] || fail "DISPLAY='$display': the game ended with status $status, not 1"
    [ ! -s "$work/out.txt" ] || fail "DISPLAY='$display': standard output is not empty"
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] || fail "DISPLAY='$display': not exactly one line on standard error"
    grep -qF "tela gráfica" "$work/err.txt" || fail "DISPLAY='$display': the line does not say a display is needed"
    grep -qF -- "$named" "$work/err.txt" || fail "DISPLAY='$display': the line does not name \"$named\""
    compgen -G "$work/run/core*" >/dev/null && fail "DISPLAY='$display': a core dump was left"
    echo "- DISPLAY='$display': $(cat "$work/err.txt")"
}

expect_refusal "" "DISPLAY"

# A display number no server listens on.
number=4711
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
expect_refusal ":$number" "\":$number\""

rm -rf "$work"
echo "the game refused to start without a display, saying why"
