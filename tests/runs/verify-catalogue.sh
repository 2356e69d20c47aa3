#!/usr/bin/env bash
# Plays every run of the catalogue again with the real program's --verify and checks that it
# ends as expected.txt says: the class, the seed, the floor and the kills reached, the frames,
# and "ok". A run that drifts names the frame of the first check that differs.
# Usage: verify-catalogue.sh <game program> <catalogue folder>
set -uo pipefail
game=$1
folder=$2
source "$(dirname "$0")/../support/display.sh"
work=$(mktemp -d /tmp/cw-catalogue.XXXXXX)
trap '[ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid"; rm -rf "$work"' EXIT
if [ -z "${DISPLAY:-}" ]; then
    start_virtual_display "$work" || { echo "FAIL: no virtual display"; exit 1; }
fi

failures=0
runs=0
while read -r name expected; do
    case $name in '' | '#'*) continue ;; esac
    runs=$((runs + 1))
    said=$("$game" --verify "$folder/catalogue/$name.cwrun" 2>"$work/err.txt")
    status=$?
    if [ $status -ne 0 ] || [ "$said" != "$expected" ]; then
        echo "FAIL: $name (status $status): $said"
        echo "      expected: $expected"
        sed "s/^/      stderr: /" "$work/err.txt"
        failures=$((failures + 1))
    else
        echo "ok: $name: $said"
    fi
done <"$folder/expected.txt"
[ $runs -ge 12 ] || { echo "FAIL: only $runs runs in the catalogue"; exit 1; }

# A recording named relatively is found from the folder the command is typed in: its own, and
# the one above it (the shortest run of the catalogue). The game runs in bin/, beside its asset
# tree, told where the command was typed as the installed launcher tells it.
shortest=$(grep -v '^#' "$folder/expected.txt" | sort -t, -k3 -n | head -n 1)
read -r name expected <<<"$shortest"
for from in "catalogue $name.cwrun" ". catalogue/$name.cwrun"; do
    read -r dir file <<<"$from"
    said=$(CAVERNWRIGHT_START_FOLDER="$folder/$dir" "$game" --verify "$file" 2>"$work/err.txt")
    if [ "$said" != "$expected" ]; then
        echo "FAIL: --verify $file from $folder/$dir: $said"
        sed "s/^/      stderr: /" "$work/err.txt"
        failures=$((failures + 1))
    else
        echo "ok: --verify $file from $folder/$dir"
    fi
done
[ $failures -eq 0 ]
