#!/usr/bin/env bash
# Runs every test of one build directory under a display and a silent audio driver.
# Usage: tools/run-tests.sh <build dir>
set -euo pipefail
build=${1:-build}

export ALSOFT_DRIVERS=null
# For a sanitizer build (ignored by the others): stop at the first fault with a full report,
# and count only leaks of our own code, not of the graphics, X11 and audio libraries.
# (The sanitizer build's tests preload the OpenGL driver, which comes before the sanitizer's
# own library.)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:verify_asan_link_order=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0}
xvfb_pid=""
if [ -z "${DISPLAY:-}" ]; then
  for number in $(seq 90 120); do
    [ -e "/tmp/.X${number}-lock" ] && continue
    Xvfb ":${number}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":${number}"
    break
  done
  trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
fi

ctest --test-dir "$build" --output-on-failure -j2
