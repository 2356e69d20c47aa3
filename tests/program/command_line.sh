#!/usr/bin/env bash
# The command line is answered by the real program before anything else: --help and --version
# print their texts on standard output and end with 0; an unknown option prints the usage on
# standard error and ends with 2, and no window opens, with or without a display. Which
# command lines are refused, and how each refusal reads, is for the unit tests
# (CommandLine.*).
source "$(dirname "$0")/harness.sh"
use_resources real

# Runs the game to its end on the given display ("" for none) with the given arguments; its
# status is left in $status.
run_game()
{
    local display=$1
    shift
    local environment=(env DISPLAY="$display")
    [ -n "$display" ] || environment=(env -u DISPLAY)
    (cd "$CW_WORK/run" && exec "${environment[@]}" LD_PRELOAD="$CW_GAME_PRELOAD" \
        timeout 120 "$CW_GAME" "$@" >"$CW_WORK/out.txt" 2>"$CW_WORK/err.txt")
    status=$?
}

no_window_opened()
{
    [ -z "$(xdotool search --name '^Cavernwright$' 2>/dev/null)" ]
}

step "--help"
run_game "$DISPLAY" --help
[ $status -eq 0 ] || fail "--help ended with $status"
grep -qx 'Usage: cavernwright \[--seed N\] \[--scale N\] \[--fullscreen | --windowed\]' "$CW_WORK/out.txt" || fail "--help prints no usage"
for option in --seed --help --version; do
    grep -q -- "^  $option" "$CW_WORK/out.txt" || fail "--help does not explain $option"
done
[ ! -s "$CW_WORK/err.txt" ] || fail "--help wrote on standard error"
usage=$(cat "$CW_WORK/out.txt")

step "--version"
run_game "$DISPLAY" --version
[ $status -eq 0 ] || fail "--version ended with $status"
grep -qxE 'Cavernwright [0-9]+\.[0-9]+\.[0-9]+' "$CW_WORK/out.txt" ||
    fail "--version printed \"$(cat "$CW_WORK/out.txt")\""
[ "$(wc -l <"$CW_WORK/out.txt")" -eq 1 ] || fail "--version printed more than one line"
[ ! -s "$CW_WORK/err.txt" ] || fail "--version wrote on standard error"

# Refused on the test's display and again with no display at all, where the game would
# otherwise end with 1: the refusal comes first.
for display in "$DISPLAY" ""; do
    step "refused: --bogus${display:+ (on the display)}"
    run_game "$display" --bogus
    [ $status -eq 2 ] || fail "'--bogus' ended with $status, not 2"
    [ ! -s "$CW_WORK/out.txt" ] || fail "'--bogus' wrote on standard output"
    [ "$(tail -n +2 "$CW_WORK/err.txt")" = "$usage" ] ||
        fail "'--bogus' did not print the usage after one line on standard error"
    head -n 1 "$CW_WORK/err.txt" | grep -q '^cavernwright: ' ||
        fail "'--bogus' did not say what is wrong"
    no_window_opened || fail "'--bogus' opened a window"
done
# The check above sees a window whenever there is one: without options the game opens its
# window as it always did.
step "no option: the game as before"
start_game
no_window_opened && fail "the game's window is not found while it is open"
close_game
echo "the command line was answered before any window"
