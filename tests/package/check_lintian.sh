#!/usr/bin/env bash
# lintian, pedantic and with its informational notes, on the two packages together: its whole
# output is printed, and any note, warning or error not on the allowance fails the test.
# The allowance holds, one a line, "<package>: <tag>" for what the project cannot change, each
# after comment lines saying why; it may be empty of tags.
# Usage: check_lintian.sh <directory holding the packages> <allowance file>
set -uo pipefail
dir=$1 allowance=$2
packages=("$dir"/cavernwright_*.deb "$dir"/cavernwright-data_*.deb)
for deb in "${packages[@]}"; do
    [ -f "$deb" ] || { echo "FAIL: no $deb"; exit 1; }
done

output=$(lintian --pedantic --display-info --info --fail-on none "${packages[@]}" 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || { echo "FAIL: lintian failed with status $status"; exit 1; }

# Every tag lintian reports, as "<package>: <tag>", against the allowed ones.
shown=$(sed -nE 's/^[EWIPX]: ([^ :]+)( \([^)]*\))?: ([^ ]+).*/\1: \3/p' <<<"$output" | sort -u)
allowed=$(grep -v -e '^#' -e '^ *$' "$allowance" | sort -u)
unexpected=$(comm -23 <(echo "$shown") <(echo "$allowed") | grep -v '^$')
if [ -n "$unexpected" ]; then
    echo "FAIL: lintian reports what is not allowed:"
    echo "$unexpected"
    exit 1
fi
echo "lintian reports nothing beyond the allowance (${shown:-no tag at all})"
