#!/usr/bin/env bash
# Runs the game under valgrind's memcheck for a short scripted session on a virtual display of
# its own (menu, a run with walking, shooting and potions, the close button), then reports the
# invalid reads and writes, and whether any of them passes through the game's own code.
# Usage: tests/program/memcheck.sh <build dir> [seconds of play, default 20]
# Fails if the game does not end with 0 or if an invalid read or write is made by the game's
# sources (src/).
build=$(cd "${1:-build}" && pwd) || exit 1
seconds=${2:-20}
source "$(dirname "$0")/harness.sh" "$build/bin/cavernwright" "$build/bin"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)/src
export ALSOFT_DRIVERS=null

use_resources real
start_game valgrind "$CW_WORK/run" --tool=memcheck --track-origins=no --leak-check=full \
    --num-callers=30 --fullpath-after= --log-file="$CW_WORK/memcheck.log" "$CW_GAME"
# Every wait is long: under valgrind the game draws a few frames a second.
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 120
tap Right Right Left Return
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_BLACK 120
end=$((SECONDS + seconds))
keys=(d s a w)
arrows=(Right Down Left Up)
turn=0
while [ $SECONDS -lt $end ]; do
    hold 1.5 "${keys[$((turn % 4))]}" "${arrows[$((turn % 4))]}"
    [ $turn -eq 2 ] && hold 1 1 2 3 4
    turn=$((turn + 1))
done
tap r
play 2
# Generous: the leak check at the end takes a while.
close_game 240

log=$CW_WORK/memcheck.log
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost' "$log"
invalid=$(grep -c -E 'Invalid (read|write)' "$log")
echo "invalid reads or writes: $invalid"
# Each error is a block of lines starting with its kind. It is the game's when the access is
# made in a game source or by the library call a game source made (the first two frames);
# errors deep inside system libraries, such as the dynamic loader's known over-reads while
# the graphics driver loads, merely have the game's main further down their stacks.
ours=$(awk -v src="$source_dir" '
    /== [A-Z]/ && /Invalid (read|write)/ { inside = 1; hit = 0; frame = 0; next }
    inside && /^==[0-9]+== *$/ { if (hit) n++; inside = 0; next }
    inside && /(at|by) 0x/ { frame++ }
    inside && frame <= 2 && index($0, src "/") { hit = 1 }
    END { print n + 0 }' "$log")
echo "invalid reads or writes through the game's code: $ours"
cp "$log" "$build/memcheck.log"
echo "full log: $build/memcheck.log"
[ "$ours" -eq 0 ] || fail "invalid reads or writes through the game's code"
