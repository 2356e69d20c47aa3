#!/usr/bin/env bash
# The worst frame around each of the game's big moments (bench/moments: the full screen on and
# off, the options opened, a run started, a descent, a death, a recording watched from the
# menu), set against the reference loop's worst frame in the same run: the batched floor
# (refloop batched) over the same seconds, once it has shown its first second, so that its own
# start is left out. Five runs (or as many as asked), each the reference then the game (then
# the second build's game, if one is given), in turn, so that each sees the same load of the
# machine; then for each moment the median and the spread of its worst frame and of its ratio
# to the reference, run by run.
# It starts a virtual display of its own, of a full HD desktop, the most common one: the full
# screen's size decides what its every frame costs on a software rasteriser (on measure.sh's
# 3840 x 2160 screen each frame of the full screen takes some 48 ms, three frames' time, which
# is the state's cost and not the switch's).
# Usage: bench/moments.sh <build dir> [runs, default 5] [build dir to compare with]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
base=""
[ -n "${3:-}" ] && base=$(cd "$3" && pwd)
seconds=10
tools=$build/bin
export ALSOFT_DRIVERS=null

work=$(mktemp -d)
xvfb_pid=""
cleanup()
{
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../tests/support/display.sh"
start_virtual_display "$work" 1920x1080 || { echo "the virtual display did not start"; exit 2; }

# reference_worst: the batched floor's worst frame (ms) over $seconds s after its first second.
reference_worst()
{
    local counter=$work/reference
    rm -f "$counter"
    CW_FRAMECOUNT_FILE=$counter CW_FRAMECOUNT_SETTLE_MS=1000 LD_PRELOAD=$tools/libframecount.so \
        "$tools/refloop" batched $((seconds + 1)) >/dev/null 2>&1
    od -An -t u8 -j 24 -N 8 "$counter" | awk '{ printf "%.1f\n", $1 / 1e6 }'
}

# game_worst <bin dir> <label>: one run of the moments, in a data folder of its own; appends
# "<label> <moment> <worst ms>" lines to $work/rows.
game_worst()
{
    local home=$work/home-$2
    rm -rf "$home"
    mkdir -p "$home"
    (cd "$1" && XDG_DATA_HOME=$home XDG_CONFIG_HOME=$home ./moments 1 2>/dev/null) |
        awk -v label="$2" '{ print label, $1, $2 }' >>"$work/rows"
}

: >"$work/rows"
for run in $(seq "$runs"); do
    echo "reference reference $(reference_worst)" >>"$work/rows"
    game_worst "$build/bin" game
    [ -n "$base" ] && game_worst "$base/bin" base
    echo "run $run done" >&2
done

echo "== the worst frame around each big moment (ms), $runs runs; ratio: to the reference loop's worst frame of the same run"
# For each label and moment: the values in the order of the runs, then their median and spread,
# and the ratios to the reference of the same run.
awk '
    $1 == "reference" { ref[++runs] = $3; next }
    { key = $1 " " $2; n[key]++; v[key, n[key]] = $3; r[key, n[key]] = $3 / ref[n[key]];
      if (!(key in seen)) { seen[key] = 1; order[++keys] = key } }
    function median(a, key, count,    i, j, t, s) {
        for (i = 1; i <= count; i++) s[i] = a[key, i]
        for (i = 1; i <= count; i++) for (j = i + 1; j <= count; j++) if (s[j] < s[i]) { t = s[i]; s[i] = s[j]; s[j] = t }
        lo = s[1]; hi = s[count]
        return count % 2 ? s[(count + 1) / 2] : (s[count / 2] + s[count / 2 + 1]) / 2
    }
    END {
        for (i = 1; i <= runs; i++) { rv["reference", i] = ref[i] }
        m = median(rv, "reference", runs)
        printf "%-26s median %6.1f  min %6.1f  max %6.1f\n", "reference loop", m, lo, hi
        for (k = 1; k <= keys; k++) {
            key = order[k]
            m = median(v, key, n[key]); vlo = lo; vhi = hi
            mr = median(r, key, n[key])
            printf "%-26s median %6.1f  min %6.1f  max %6.1f   ratio median %5.2f  min %5.2f  max %5.2f\n",
                key, m, vlo, vhi, mr, lo, hi
        }
    }' "$work/rows"
