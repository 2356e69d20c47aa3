#!/usr/bin/env bash
# Runs the window-free suites of the unit-test binary with no display at all, so that a
# static object or a window-free test that reaches the display fails the test command.
# Usage: without_display.sh <unit-test binary> <suite>...
set -euo pipefail
binary=$1
shift
unset DISPLAY WAYLAND_DISPLAY

# Listing the tests (what test discovery does) runs every static constructor.
listing=$("$binary" --gtest_list_tests) || {
    echo "without_display: listing the tests fails without a display" >&2
    exit 1
}

# Every suite named must exist, so that a renamed suite cannot drop out of this run unseen.
filter=""
for suite in "$@"; do
    if ! grep -qx "$suite\." <<<"$listing"; then
        echo "without_display: no suite $suite in $binary" >&2
        exit 1
    fi
    filter="$filter${filter:+:}$suite.*"
done

exec "$binary" --gtest_filter="$filter"
