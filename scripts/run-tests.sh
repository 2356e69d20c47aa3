#!/usr/bin/env bash
# Runs every test of one build directory under a display and a silent audio driver.
# Usage: scripts/run-tests.sh <build dir> [ctest options, e.g. -E '^package\.']
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shift $(($# > 0 ? 1 : 0))
here=$(cd "$(dirname "$0")" && pwd)

export ALSOFT_DRIVERS=null
# The games the tests play keep their records in a folder of this run, not in the home folder.
XDG_DATA_HOME=$(mktemp -d /tmp/cw-test-data.XXXXXX)
export XDG_DATA_HOME
# Nor do they read or write the player's settings (each program test has a folder of its own).
XDG_CONFIG_HOME=$(mktemp -d /tmp/cw-test-config.XXXXXX)
export XDG_CONFIG_HOME
# For a sanitizer build (ignored by the others): stop at the first fault with a full report,
# and count only leaks of our own code, not of the graphics, X11 and audio libraries.
# (The sanitizer build's tests preload the OpenGL driver, which comes before the sanitizer's
# own library.)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}

source "$here/../tests/support/display.sh"
use_display run-tests

status=0
ctest --test-dir "$build" --output-on-failure -j2 "$@" || status=$?
rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
exit $status
