#!/usr/bin/env bash
# Measures the game as it runs on a machine without a graphics driver: a virtual display
# (Xvfb) of its own and software OpenGL rendering. Prints
#   - the time from launch to the first menu frame on screen, over several launches, each after
#     a launch of an empty SFML window of the same size (refloop window) showing the menu's
#     colour, and the ratio of each pair (with a second build directory, that build's game is
#     launched in each turn too, as a third column);
#   - the worst frame of the first 10 s of a run: the longest time between two frames shown,
#     from the first menu frame of a seeded game whose run is started at once (of the second
#     build too, in turn), so that what the start leaves for later is seen where it lands;
#   - the worst frame around each of the game's big moments (the full screen on and off, the
#     options, a run's start, a descent, a death, a recording watched from the menu) against the
#     reference loop's worst frame in the same run, over five runs (bench/moments.sh);
#   - CPU use (user + system time of all the process's threads, per wall second), frames per
#     second and peak memory (VmHWM) of, one after the other in the same display:
#       the two reference loops (clear and show only; plus a 21 x 21 floor as one vertex array),
#       441 separately drawn tile sprites, the real program playing floor 1 with the hero
#       walking, and the game's frame loop on floors 1, 30, 60 and 100 at their heaviest
#       (bench/playfloor);
#   - the CPU that streaming a level track takes against a silent stream of the same format
#     (bench/playtrack), five times each in turn, and their ratio pair by pair: as OpenAL plays
#     them, and again with its output limiter off, which leaves the streaming alone;
#   - with a second build directory, the same game rows of that build too (labelled "base"), so
#     that a change is compared with the game before it under the same load of the machine;
#   - the cost of the scale: the two reference loops and the real program again at the largest
#     scale k whose window fits the display (3 on its 3840 x 2160 screen: 1500 x 1500), the
#     loops in a window of that size showing the same 500 x 500 view, the game at --scale k
#     (its world drawn at 500 x 500, then shown in k x k blocks); their rows start with "kx-" and
#     set the game against the batched floor of the same size. The 1 x rows run the game at
#     --scale 1.
# Frames are counted by preloading the build's libframecount.so, which wraps glXSwapBuffers.
# Usage: bench/measure.sh <build dir> [seconds per program, default 10] [launches, default 10]
#                         [build dir to compare with]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
bench_dir=$(cd "$(dirname "$0")" && pwd)
seconds=${2:-10}
launches=${3:-10}
base=""
[ -n "${4:-}" ] && base=$(cd "$4" && pwd)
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
# A large screen, so that the window of the largest scale fits it: the 1 x windows are the same.
screen_width=3840 screen_height=2160
start_virtual_display "$work" ${screen_width}x$screen_height ||
    { echo "the virtual display did not start"; exit 2; }
# The game reads and writes its settings in a folder of this measurement's own.
export XDG_CONFIG_HOME=$work/config
# The largest whole scale whose window fits in 90 % of the screen's width and height.
largest_scale=$(awk -v w=$screen_width -v h=$screen_height 'BEGIN {
    k = int(0.9 * (w < h ? w : h) / 500); if (k > 8) k = 8; if (k < 1) k = 1; print k }')
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
frames() { od -An -t u8 -N 8 "$1" | tr -d ' '; }
peak_kib() { awk '/VmHWM/ { print $2 }' "/proc/$1/status"; }

echo "== launch to the first frame on screen (ms), $launches launches each, in turn"
cd "$build/bin"
# first_frame <program...>: the milliseconds from the launch to the menu's backdrop on screen.
first_frame()
{
    "$tools/xcontrol" startup 5000 312f2c 3 250 "$@" 2>/dev/null | head -n 1 || true
}
: >"$work/launches"
for _ in $(seq "$launches"); do
    # The empty window first and the game right after it, so that each pair sees the same load.
    empty=$(first_frame "refloop window" "$tools/refloop" window)
    game=$(first_frame Cavernwright ./cavernwright --scale 1)
    old=""
    if [ -n "$base" ]; then
        old=$(cd "$base/bin" && first_frame Cavernwright ./cavernwright --scale 1)
    fi
    echo "$empty $game $old" | awk '{ printf "%s %s %.3f %s\n", $1, $2, ($1 > 0 ? $2 / $1 : 0),
                                      ($3 != "" && $1 > 0 ? $3 " " $3 / $1 : "") }' \
        >>"$work/launches"
done
# launch_spread <label> <column>: minimum, median, maximum and mean of a column of the launches.
launch_spread()
{
    awk -v column="$2" '{ print $column }' "$work/launches" | sort -g | awk -v label="$1" '
        { t[NR] = $1; sum += $1 }
        END { printf "%-24s min %7.2f  median %7.2f  max %7.2f  mean %7.2f\n", label, t[1],
              t[int((NR + 1) / 2)], t[NR], sum / NR }'
}
launch_spread "empty window (ms)" 1
launch_spread "game's menu (ms)" 2
launch_spread "game / empty window" 3
if [ -n "$base" ]; then
    launch_spread "base game's menu (ms)" 4
    launch_spread "base game / empty window" 5
fi

# worst_frame <bin dir>: the longest time between two frames (ms) in the first 10 s of a seeded
# game whose paladin run starts as soon as its window shows, read from the frame counter.
worst_frame()
{
    local counter=$work/worst-frame
    rm -f "$counter"
    (cd "$1" && CW_FRAMECOUNT_FILE=$counter LD_PRELOAD=$tools/libframecount.so \
        ./cavernwright --seed 1 --scale 1 >/dev/null 2>&1) &
    local pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Cavernwright$' | head -n 1)
    xdotool windowfocus --sync "$window"
    xdotool key --delay 100 Right Right Right Right Return
    local first=0 tries
    for tries in $(seq 400); do
        [ -s "$counter" ] && first=$(od -An -t u8 -j 8 -N 8 "$counter" | tr -d ' ')
        [ "$first" -gt 0 ] && break
        sleep 0.05
    done
    # 10 s from the first frame, seen within a poll of it.
    sleep 10
    od -An -t u8 -j 24 -N 8 "$counter" | awk '{ printf "%.1f\n", $1 / 1e6 }'
    "$tools/xcontrol" close "$window"
    wait "$pid" || true
}
echo "== the worst frame of the first 10 s of a run (ms), 3 launches each, in turn"
: >"$work/worst"
for _ in 1 2 3; do
    echo "$(worst_frame "$build/bin") $([ -n "$base" ] && worst_frame "$base/bin")" >>"$work/worst"
done
awk '{ print $1 }' "$work/worst" | sort -g | awk '{ t[NR] = $1 } END {
    printf "%-24s min %7.1f  median %7.1f  max %7.1f\n", "game", t[1], t[2], t[3] }'
if [ -n "$base" ]; then
    awk '{ print $2 }' "$work/worst" | sort -g | awk '{ t[NR] = $1 } END {
        printf "%-24s min %7.1f  median %7.1f  max %7.1f\n", "base game", t[1], t[2], t[3] }'
fi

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
    if [[ "$label" == *game-floor-1 ]]; then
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
    # Measured from the first frame on: playfloor prepares its floor before it, which takes
    # longer the busier the machine is.
    local tries
    for tries in $(seq 1200); do
        [ -s "$counter" ] && [ "$(frames "$counter")" -gt 0 ] && break
        sleep 0.05
    done
    sleep "$warmup"
    local t0 f0 s0 t1 f1 s1
    t0=$(cpu_ticks "$pid"); f0=$(frames "$counter"); s0=$(date +%s.%N)
    sleep "$seconds"
    t1=$(cpu_ticks "$pid"); f1=$(frames "$counter"); s1=$(date +%s.%N)
    local peak
    peak=$(peak_kib "$pid")
    local state=""
    if [[ "$label" == *game-floor-1 ]]; then
        kill "${pids[-1]}" 2>/dev/null || true
        xdotool keyup d s a w
        [ "$("$tools/xcontrol" pixel "$window" 3 250)" = 312f2c ] && state=" (the run had ended)"
    fi
    "$tools/xcontrol" close "$window"
    wait "$pid" || true
    # Every row after the batched-floor loop also says how many times that loop's CPU it uses:
    # the loop of the same window size.
    local reference=""
    [ -f "$work/cpu-$reference_label" ] && reference=$(cat "$work/cpu-$reference_label")
    awk -v label="$label" -v t="$((t1 - t0))" -v hz="$ticks_per_second" -v f="$((f1 - f0))" \
        -v s0="$s0" -v s1="$s1" -v peak="$peak" -v state="$state" -v reference="$reference" \
        -v keep="$work/cpu-$label" 'BEGIN {
            wall = s1 - s0
            cpu = 100 * t / hz / wall
            printf "%.3f\n", cpu > keep
            ratio = reference > 0 ? sprintf("   %4.2f x batched floor", cpu / reference) : ""
            printf "%-18s CPU %5.1f %% of a core   %5.1f frames/s   peak memory %6.1f MiB%s%s\n",
                label, cpu, f / wall, peak / 1024, ratio, state
        }'
}

# The game's big moments, against the reference loop's worst frame in the same run.
"$bench_dir/moments.sh" "$build" 5 ${base:+"$base"}

echo "== CPU use, frame rate and peak memory over $seconds s each (after $warmup s)"
reference_label=batched-floor
measure empty-loop "refloop empty" "$tools/refloop" empty
measure batched-floor "refloop batched" "$tools/refloop" batched
measure 441-sprites "refloop sprites" "$tools/refloop" sprites
# game_rows <label prefix> <bin dir>: the real program and its frame loop on crowded floors, run
# from the bin directory so that its own asset tree is read.
game_rows()
{
    local prefix=$1 bin=$2
    cd "$bin"
    # A build from before the scale knows no --scale, and opens at 1 x on its own.
    local at_one_x=()
    ./cavernwright --help | grep -q -- --scale && at_one_x=(--scale 1)
    measure "${prefix}game-floor-1" Cavernwright ./cavernwright "${at_one_x[@]}"
    measure "${prefix}playfloor-1" Cavernwright ./playfloor 1
    measure "${prefix}playfloor-30" Cavernwright ./playfloor 30
    measure "${prefix}playfloor-60" Cavernwright ./playfloor 60
    measure "${prefix}playfloor-100" Cavernwright ./playfloor 100
}
game_rows "" "$build/bin"
if [ -n "$base" ]; then
    game_rows base- "$base/bin"
fi

# The music: a level track as the game streams it, against silence streamed in the same chunks,
# in turn, so that both see the same load of the machine; the ratio is taken pair by pair.
# music_pairs <label>: five pairs of silence and track, in turn, each pair's ratio, and their
# spread.
music_pairs()
{
    echo "== the music, $1: CPU of streaming a level track against silence of its format, $seconds s, 5 pairs"
    for _ in 1 2 3 4 5; do
        silent=$(./playtrack silent "$seconds" 2>/dev/null | awk '{ print $3 }')
        track=$(./playtrack track "$seconds" 2>/dev/null | awk '{ print $3 }')
        echo "$silent $track" | awk '{ printf "%s %s %.3f\n", $1, $2, ($1 > 0 ? $2 / $1 : 0) }'
    done >"$work/music"
    spread "silent stream CPU s" 1
    spread "music CPU s" 2
    spread "music / silent" 3
}
# spread <label> <column>: the minimum, median and maximum of a column of the five pairs.
spread()
{
    awk -v column="$2" '{ print $column }' "$work/music" | sort -g | awk -v label="$1" '
        { v[NR] = $1 } END { printf "%-20s min %.3f  median %.3f  max %.3f\n", label, v[1], v[3], v[5] }'
}
cd "$build/bin"
# Both as OpenAL plays them by default, and with its output limiter off for both: the limiter
# measures the level of what it mixes, which costs more on a track than on silence, and that is
# the playing of the sound, not its streaming.
music_pairs "as played"
ALSOFT_CONF="$bench_dir/openal-no-limiter.conf"
export ALSOFT_CONF
music_pairs "streaming alone (no output limiter)"
unset ALSOFT_CONF

echo "== the same at the largest scale, ${largest_scale} x: windows of $((500 * largest_scale)) x $((500 * largest_scale))"
reference_label=${largest_scale}x-batched-floor
measure "${largest_scale}x-empty-loop" "refloop empty" "$tools/refloop" empty 0 "$largest_scale"
measure "${largest_scale}x-batched-floor" "refloop batched" "$tools/refloop" batched 0 "$largest_scale"
cd "$build/bin"
measure "${largest_scale}x-game-floor-1" Cavernwright ./cavernwright --scale "$largest_scale"
if [ -n "$base" ] && "$base/bin/cavernwright" --help | grep -q -- --scale; then
    cd "$base/bin"
    measure "${largest_scale}x-base-game-floor-1" Cavernwright ./cavernwright --scale "$largest_scale"
fi
