#!/usr/bin/env bash
# Plants an include in a folder of the game and compiles it as the build compiles that folder:
# a header of the folder itself, or of one below it, must compile; a header of a folder above
# must not be found. The folders' include paths are the build's own, passed in by CMake.
# Usage: check_layering.sh <compiler> <folder> <header that may be used> <header that may not>
#        -- <the folder's include directories...>
set -euo pipefail
compiler=$1 folder=$2 allowed=$3 forbidden=$4
shift 5
flags=()
for dir in "$@"; do flags+=("-I$dir"); done
planted=$(mktemp -d /tmp/cw-layering.XXXXXX)
trap 'rm -rf "$planted"' EXIT

compiles()
{
    printf '#include "%s"\n' "$1" >"$planted/planted.cpp"
    "$compiler" -std=c++17 -fsyntax-only "${flags[@]}" "$planted/planted.cpp" 2>"$planted/err.txt"
}

compiles "$allowed" || { cat "$planted/err.txt"; echo "FAIL: $folder cannot include $allowed"; exit 1; }
if compiles "$forbidden"; then
    echo "FAIL: $folder includes $forbidden, which lies above it"
    exit 1
fi
grep -q "$forbidden: No such file" "$planted/err.txt" ||
    { cat "$planted/err.txt"; echo "FAIL: $forbidden failed for another reason than its place"; exit 1; }
echo "$folder: $allowed compiles, $forbidden is not found"
