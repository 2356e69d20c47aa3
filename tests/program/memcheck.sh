#!/usr/bin/env bash
# Runs the game under valgrind's memcheck for a short scripted session on a virtual display of
# its own (menu, a run with walking, shooting and potions, the close button), then reports the
# invalid reads and writes, and whether any of them passes through the game's own code.
# Usage: tests/program/memcheck.sh <build dir> [seconds of play, default 20]
# Exits 1 if an invalid read or write is made by the game's sources (src/).
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-20}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)/src
export ALSOFT_DRIVERS=null

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup()
{
    [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../support/display.sh"
start_virtual_display "$work" || { echo "the virtual display did not start"; exit 2; }

cd "$build/bin"
valgrind --tool=memcheck --track-origins=no --leak-check=full --num-callers=30 --fullpath-after= --log-file="$work/memcheck.log" \
    ./cavernwright >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Cavernwright$' | head -n 1)
[ -n "$window" ] || { echo "no window under valgrind"; exit 2; }
xdotool windowfocus --sync "$window"
sleep 5
xdotool key --delay 300 Right Right Left Return
sleep 3
end=$((SECONDS + seconds))
keys=(d s a w)
arrows=(Right Down Left Up)
turn=0
while [ $SECONDS -lt $end ]; do
    xdotool keydown "${keys[$((turn % 4))]}" "${arrows[$((turn % 4))]}"
    sleep 1.5
    xdotool keyup "${keys[$((turn % 4))]}" "${arrows[$((turn % 4))]}"
    [ $turn -eq 2 ] && xdotool key --delay 300 1 2 3 4
    turn=$((turn + 1))
done
xdotool key r
sleep 2
"$build/bin/xcontrol" close "$window"
wait "$game_pid"
status=$?
game_pid=""

log=$work/memcheck.log
echo "game exit status: $status"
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
[ "$ours" -eq 0 ]
