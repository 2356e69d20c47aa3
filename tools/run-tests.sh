#!/usr/bin/env bash
# Runs every test of one build directory under a display and a silent audio driver.
# Usage: tools/run-tests.sh <build dir>
set -euo pipefail
build=${1:-build}

export ALSOFT_DRIVERS=null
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
