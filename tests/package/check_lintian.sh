#!/usr/bin/env bash
# lintian, pedantic and with its informational notes, on the .changes of one build: the source
# package and every binary package. Its whole output is printed, and any note, warning or error
# not on the allowance fails the test.
# The allowance holds, one a line, "<package>: <tag>" ("cavernwright source: <tag>" for the
# source package) for what the project cannot change, each after comment lines saying why; it
# may be empty of tags.
# Usage: check_lintian.sh <directory holding the .changes> <allowance file>
set -uo pipefail
dir=$1 allowance=$2
changes=("$dir"/cavernwright_*.changes)
[ ${#changes[@]} -eq 1 ] && [ -f "${changes[0]}" ] || { echo "FAIL: not one .changes in $dir: $(ls "$dir")"; exit 1; }
grep -q '\.dsc$' "${changes[0]}" || { echo "FAIL: ${changes[0]} holds no source package"; exit 1; }

echo "lintian --pedantic --display-info $(basename "${changes[0]}"):"
output=$(lintian --pedantic --display-info --fail-on none "${changes[0]}" 2>&1)
status=$?
echo "$output"
[ $status -eq 0 ] || { echo "FAIL: lintian failed with status $status"; exit 1; }

# Every tag lintian reports, as "<package>: <tag>", against the allowed ones.
shown=$(sed -nE 's/^[EWIPX]: ([^ :]+( source)?)( \([^)]*\))?: ([^ ]+).*/\1: \4/p' <<<"$output" | sort -u)
allowed=$(grep -v -e '^#' -e '^ *$' "$allowance" | sort -u)
unexpected=$(comm -23 <(echo "$shown") <(echo "$allowed") | grep -v '^$')
if [ -n "$unexpected" ]; then
    echo "FAIL: lintian reports what is not allowed:"
    echo "$unexpected"
    exit 1
fi
echo "lintian reports nothing beyond the allowance (${shown:-no tag at all})"
