#!/usr/bin/env bash
# Fails when a source file, laid out by the project's .clang-format, is longer than allowed.
# Usage: check_length.sh <clang-format> <file> <most lines>
set -euo pipefail
lines=$("$1" --style=file "$2" | wc -l)
echo "$(basename "$2"): $lines lines formatted, at most $3"
[ "$lines" -le "$3" ]
