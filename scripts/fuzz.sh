#!/usr/bin/env bash
# Runs the fuzz targets of a CW_FUZZ build (make fuzz) for as long as asked, each in turn, on
# its seed corpus (tests/fuzz/corpus/<target>/) and the inputs the build found before; prints
# each target's executions, coverage and findings. A crash, a hang or a leak stops the target
# and leaves the input as crash-*, timeout-* or leak-* in the build's tests/fuzz/.
# Usage: scripts/fuzz.sh <fuzz build> <seconds per target> [target...]
set -euo pipefail
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-300}
shift $(($# > 1 ? 2 : $#))
here=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_bestruns fuzz_settings fuzz_recordings fuzz_commandline fuzz_wav fuzz_catalogue)

status=0
for target in "${targets[@]}"; do
    program="$build/bin/$target"
    [ -x "$program" ] || { echo "$target: not built in $build" >&2; status=1; continue; }
    found="$build/tests/fuzz/found/$target"
    mkdir -p "$found"
    echo "== $target, $seconds s"
    log="$build/tests/fuzz/$target.log"
    run=0
    (cd "$build/tests/fuzz" &&
        "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -malloc_limit_mb=1024 -print_final_stats=1 "$found" \
            "$here/tests/fuzz/corpus/$target") >"$log" 2>&1 || run=$?
    grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::new_units_added|Done )|ERROR|SUMMARY|check failed' "$log" || true
    [ $run -eq 0 ] || { echo "$target: FOUND A FAULT (status $run), see $log"; status=1; }
done
exit $status
