#!/usr/bin/env bash
# Rewrites the floor catalogue (tests/unit/data/floor-catalogue.txt) from what the game now
# generates, after a change to generation that is meant. Review the difference before
# committing it: every line that changed is a floor, tint or enemy that players now get.
# Usage: scripts/rewrite-floor-catalogue.sh <build dir>
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

cmake --build "$build" --target cavernwright_tests

export ALSOFT_DRIVERS=null
xvfb_pid=""
work=$(mktemp -d)
cleanup()
{
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    source "$here/../tests/support/display.sh"
    start_virtual_display "$work" || { echo "rewrite-floor-catalogue: no virtual display" >&2; exit 1; }
fi

cd "$build/bin"
CW_REWRITE_FLOOR_CATALOGUE=1 ./cavernwright_tests --gtest_filter='FloorCatalogue.*'
git -C "$here/.." diff --stat -- tests/unit/data/floor-catalogue.txt
