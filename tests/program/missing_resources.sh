#!/usr/bin/env bash
# Without any asset tree the game still opens its window, keeps running and says only
# which files it could not open.
set -uo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/run"
cd "$work/run"

ALSOFT_DRIVERS=null timeout 4 "$game" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
window=$(timeout 3 xdotool search --sync --name '^Cavernwright$' | head -n 1)
wait $pid
status=$?

[ -n "$window" ] || { echo "no window appeared"; cat "$work/err.txt"; exit 1; }
[ $status -eq 124 ] || { echo "the game ended by itself with status $status"; cat "$work/err.txt"; exit 1; }
expected=$'Erro ao carregar a fonte\nErro ao carregar musica!'
grep -v '^$' "$work/out.txt" | sort -u > "$work/seen.txt"
if [ "$(cat "$work/seen.txt")" != "$(printf '%s\n' "$expected" | sort -u)" ]; then
  echo "unexpected standard output:"; cat "$work/out.txt"; exit 1
fi
echo "window $window stayed open without resources"
