#!/usr/bin/env bash
# Measures the game as it runs on a machine without a graphics driver: a virtual display
# (Xvfb) of its own and software OpenGL rendering. Prints
#   - the time from launch to the first menu frame on screen, over several launches;
#   - CPU use (user + system time of all the process's threads, per wall second), frames per
#     second and peak memory (VmHWM) of, one after the other in the same display:
#       the two reference loops (clear and show only; plus a 21 x 21 floor as one vertex array),
#       441 separately drawn tile sprites, the real program playing floor 1 with the hero
#       walking, and the game's frame loop on floors 1 and 30 at their heaviest (bench/playfloor).
# Frames are counted by preloading the build's libframecount.so, which wraps glXSwapBuffers.
# Usage: bench/measure.sh <build dir> [seconds per program, default 10] [launches, default 10]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
seconds=${2:-10}
launches=${3:-10}
warmup=2
tools=$build/bin
export ALSOFT_DRIVERS=null

work=$(mktemp -d)
xvfb_pid=""
pids=()
cleanup()
{
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../tests/support/display.sh"
start_virtual_display "$work" || { echo "the virtual display did not start"; exit 2; }
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
frames() { od -An -t u8 -N 8 "$1" | tr -d ' '; }
peak_kib() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }

echo "== launch to the first menu frame on screen (ms), $launches launches"
cd "$build/bin"
times=()
for _ in $(seq "$launches"); do
    times+=("$("$tools/xcontrol" startup 5000 312f2c 3 250 Cavernwright ./cavernwright 2>/dev/null |
        head -n 1)")
done
printf '%s\n' "${times[@]}" | sort -n | awk '
    { t[NR] = $1; sum += $1 }
    END { printf "min %.1f  median %.1f  max %.1f  mean %.1f\n", t[1], t[int((NR + 1) / 2)], t[NR], sum / NR }'

# measure <label> <window title> <command...>: runs the command, waits for its window, then
# reads CPU time, frames and peak memory over the measuring interval.
measure()
{
    local label=$1 title=$2
    shift 2
    local counter=$work/frames-$label
    rm -f "$counter"
    CW_FRAMECOUNT_FILE=$counter LD_PRELOAD=$tools/libframecount.so "$@" >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
    if [ "$label" = game-floor-1 ]; then
        # The real program: choose the paladin, start a run, and walk back and forth.
        xdotool windowfocus --sync "$window"
        xdotool key --delay 100 Right Right Right Right Return
        (while true; do
            xdotool keydown d; sleep 0.7; xdotool keyup d
            xdotool keydown s; sleep 0.7; xdotool keyup s
            xdotool keydown a; sleep 0.7; xdotool keyup a
            xdotool keydown w; sleep 0.7; xdotool keyup w
        done) &
        pids+=("$!")
    fi
    sleep "$warmup"
    local t0 f0 s0 t1 f1 s1
    t0=$(cpu_ticks "$pid"); f0=$(frames "$counter"); s0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(cpu_ticks "$pid"); f1=$(frames "$counter"); s1=$(date +%s.%N)
    local peak
    peak=$(peak_kib "$pid")
    local state=""
    if [ "$label" = game-floor-1 ]; then
        kill "${pids[-1]}" 2>/dev/null || true
        xdotool keyup d s a w
        [ "$("$tools/xcontrol" pixel "$window" 3 250)" = 312f2c ] && state=" (the run had ended)"
    fi
    "$tools/xcontrol" close "$window"
    wait "$pid" || true
    awk -v label="$label" -v t="$((t1 - t0))" -v hz="$ticks_per_second" -v f="$((f1 - f0))" \
        -v s0="$s0" -v s1="$s1" -v peak="$peak" -v state="$state" 'BEGIN {
            wall = s1 - s0
            printf "%-16s CPU %5.1f %% of a core   %5.1f frames/s   peak memory %6.1f MiB%s\n",
                label, 100 * t / hz / wall, f / wall, peak / 1024, state
        }'
}

echo "== CPU use, frame rate and peak memory over $seconds s each (after $warmup s)"
measure empty-loop "refloop empty" "$tools/refloop" empty
measure batched-floor "refloop batched" "$tools/refloop" batched
measure 441-sprites "refloop sprites" "$tools/refloop" sprites
measure game-floor-1 Cavernwright ./cavernwright
measure playfloor-1 Cavernwright "$tools/playfloor" 1
measure playfloor-30 Cavernwright "$tools/playfloor" 30
