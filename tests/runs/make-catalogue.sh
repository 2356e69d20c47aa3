#!/usr/bin/env bash
# Makes the catalogue of recorded runs again, after a rule of the game changed on purpose (or
# the game's version, which every recording names): runbot plays each run of catalogue.txt and
# the real program's --verify writes its expected end into expected.txt.
# Usage: make-catalogue.sh <build directory> (built with the tests), under a display.
set -euo pipefail
build=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$here/catalogue"
rm -f "$here"/catalogue/*.cwrun
{
    echo "# What --verify says of each run of the catalogue, as make-catalogue.sh wrote it."
    while read -r name class seed floor pause input; do
        case $name in '' | '#'*) continue ;; esac
        (cd "$build/bin" && ALSOFT_DRIVERS=null ./runbot "$class" "$seed" "$floor" "$pause" \
            "$here/catalogue/$name.cwrun" ${input:+"$input"}) >&2
        echo "$name $(cd "$build/bin" && ALSOFT_DRIVERS=null ./cavernwright --verify "$here/catalogue/$name.cwrun")"
    done <"$here/catalogue.txt"
} >"$here/expected.txt.new"
mv "$here/expected.txt.new" "$here/expected.txt"
