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
source "$here/../tests/support/display.sh"
use_display rewrite-floor-catalogue

cd "$build/bin"
CW_REWRITE_FLOOR_CATALOGUE=1 ./cavernwright_tests --gtest_filter='FloorCatalogue.*'
git -C "$here/.." diff --stat -- tests/unit/data/floor-catalogue.txt
