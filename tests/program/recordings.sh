#!/usr/bin/env bash
# Every run is recorded and plays back exactly. A run played to its death leaves the last run
# and, as it set the warrior's record, the record run in the data folder; --verify plays each
# again and finds it ends as recorded, and --replay shows it in a window named as a recording,
# ending on the same game-over screen as the run itself (without the news of a record: a run
# watched again sets none). A game killed in the middle of a run leaves a recording that
# --verify plays to the cut. A file that is no recording this game can play (a recording of
# keys, of the older format 1, among them) gets one line on standard error and status 2, before
# any window opens: without a display, the answer is the same; so does a cut run with bytes
# appended, named by its first frame without a check.
source "$(dirname "$0")/harness.sh"

use_resources copy

DEADLY_SEED=19      # a first floor whose enemies kill a warrior that does not fight
QUIET_SEED=3        # a first floor on which nothing reaches the start cell for a while
RECORD_NEWS_BOTTOM=77
runs=$XDG_DATA_HOME/cavernwright/runs

# Runs the game with the arguments, without a window to wait for, in $CW_WORK/run; prints its
# status; its streams go to $CW_WORK/verify.out and verify.err.
run_once()
{
    (cd "$CW_WORK/run" && LD_PRELOAD=$CW_GAME_PRELOAD timeout 300 "$CW_GAME" "$@" \
        >"$CW_WORK/verify.out" 2>"$CW_WORK/verify.err")
    echo $?
}

# Esc leaves a playback started with --replay: the game ends, with status 0, within a minute.
leave_with_escape()
{
    thaw_game
    xdotool key Escape 2>/dev/null
    local deadline=$((SECONDS + 60))
    while game_running && [ $SECONDS -le $deadline ]; do sleep 0.1; done
    game_running && fail "Esc did not leave $1"
    wait "$game_pid" || fail "$1 ended with status $?"
    game_pid=""
}

step "files that are no recording: status 2 and one line, with a display and without"
printf 'warrior floor=3 kills=12\n' >"$CW_WORK/text.cwrun"
head -c 9 /dev/urandom >"$CW_WORK/short.cwrun"
printf 'CWRUN\001\005x.y.z\000\023\000\000\000\000\003\001\001\026' >"$CW_WORK/format-1.cwrun"
mkfifo "$CW_WORK/pipe.cwrun"
for bad in "$CW_WORK/missing.cwrun" "$CW_WORK/text.cwrun" "$CW_WORK/short.cwrun" \
    "$CW_WORK/format-1.cwrun" "$CW_WORK/pipe.cwrun" "$CW_WORK"; do
    for option in --replay --verify; do
        for display in "$DISPLAY" ""; do
            status=$(DISPLAY=$display run_once "$option" "$bad")
            [ "$status" -eq 2 ] || fail "$option $(basename "$bad") (DISPLAY='$display'): status $status, not 2"
            [ "$(wc -l <"$CW_WORK/verify.err")" -eq 1 ] && [ ! -s "$CW_WORK/verify.out" ] ||
                fail "$option $(basename "$bad"): not one line on standard error: $(cat "$CW_WORK/verify.err")"
        done
    done
    echo "  $(basename "$bad"): $(cat "$CW_WORK/verify.err")"
done
grep -qx "cavernwright: $CW_WORK/format-1.cwrun: recording of an older format (1): this game plays format 2" \
    <(DISPLAY= run_once --replay "$CW_WORK/format-1.cwrun" >/dev/null; cat "$CW_WORK/verify.err") ||
    fail "a recording of format 1 is not told as one"

step "a warrior's run on seed $DEADLY_SEED, played to its death"
start_game "" "" --seed $DEADLY_SEED
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
new_run
hold 0.4 d
play_until 90 game_over_shown || fail "the hero did not die on a floor of hunting enemies"
shot game-over-played
close_game
[ -s "$runs/last.cwrun" ] || fail "no last run in $runs"
cmp -s "$runs/last.cwrun" "$runs/best-warrior.cwrun" ||
    fail "the record run is not kept as best-warrior.cwrun beside the last run"

step "--verify: the run ends as recorded"
status=$(run_once --verify "$runs/best-warrior.cwrun")
cat "$CW_WORK/verify.out"
[ "$status" -eq 0 ] || fail "--verify ended with $status: $(cat "$CW_WORK/verify.err")"
grep -Eqx "warrior seed $DEADLY_SEED: floor 1, [0-9]+ kills, [0-9]+ frames: ok" "$CW_WORK/verify.out" ||
    fail "--verify did not say ok"

step "--replay: the same game-over screen, in a window named as a recording"
CW_WINDOW_NAME='^Cavernwright - gravação$' start_game "" "" --replay "$runs/best-warrior.cwrun"
play_until 120 game_over_shown || fail "the replay did not reach the game-over screen"
shot game-over-replayed
differing=$(differing_pixels game-over-played game-over-replayed 500x$((500 - RECORD_NEWS_BOTTOM))+0+$RECORD_NEWS_BOTTOM)
echo "  $differing pixels differ below the news of a record"
[ "$differing" -eq 0 ] || fail "the replay's game-over screen is not the run's"
leave_with_escape "the replay"

step "a game killed in the middle of a run: --verify plays the recording to its cut"
start_game "" "" --seed $QUIET_SEED
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
new_run
hold 0.5 s
hold 0.3 Up
play 1.5
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
status=$(run_once --verify "$runs/last.cwrun")
cat "$CW_WORK/verify.out"
[ "$status" -eq 0 ] || fail "--verify of a cut run ended with $status: $(cat "$CW_WORK/verify.err")"
grep -Eq "^warrior seed $QUIET_SEED: floor 1, 0 kills, [0-9]+ frames: ok, the recording was cut after frame [0-9]+$" \
    "$CW_WORK/verify.out" || fail "--verify did not say the run was cut"

step "bytes appended to the cut run: damaged at the first frame without its check, status 2"
for junk in zeros steps; do
    cp "$runs/last.cwrun" "$CW_WORK/$junk.cwrun"
    # Zeros read as frames of no change; bytes of 8 as frames a microsecond longer each.
    if [ $junk = zeros ]; then
        head -c 50000 /dev/zero >>"$CW_WORK/$junk.cwrun"
    else
        head -c 50000 /dev/zero | tr '\000' '\010' >>"$CW_WORK/$junk.cwrun"
    fi
    for option in --verify --replay; do
        status=$(run_once $option "$CW_WORK/$junk.cwrun")
        [ "$status" -eq 2 ] || fail "$option of a cut run with $junk appended: status $status, not 2"
        grep -Eq "^cavernwright: .*: frame [0-9]+ comes without the check due after frame [0-9]+ at byte [0-9]+$" \
            "$CW_WORK/verify.err" || fail "$option of $junk appended did not name the frame: $(cat "$CW_WORK/verify.err")"
    done
    echo "  $junk: $(cat "$CW_WORK/verify.err")"
done

step "--replay of the cut run: it plays to the cut, says so and holds its last frame"
CW_WINDOW_NAME='^Cavernwright - gravação$' start_game "" "" --replay "$runs/last.cwrun"
play_until 60 grep -q "the recording was cut after frame" "$CW_WORK/err.txt" ||
    fail "the replay of a cut run did not say that it was cut"
shot cut-1
play 1
shot cut-2
[ "$(differing_pixels cut-1 cut-2)" -eq 0 ] || fail "the cut run's last frame did not hold"
game_running || fail "the replay of a cut run ended by itself"
leave_with_escape "the replay of a cut run"
exit 0
