#!/usr/bin/env bash
# Kills a game while it writes its records, at random moments, again and again, and checks
# after each kill that the records file is whole and holds every run stored before: the state
# after some run, never a torn file, never a record lost.
# Usage: kill_writer.sh <bestrunwriter> [kills]
set -uo pipefail
writer=$(readlink -f "$1")
kills=${2:-200}
work=$(mktemp -d "${TMPDIR:-/tmp}/cw-kill_writer.XXXXXX")
folder=$work/data/cavernwright
# The writer says here when it has opened its records and begins to write.
mkfifo "$work/started"

fail()
{
    echo "FAIL after $kill kills: $*"
    echo "--- writer's standard error:"
    cat "$work/writer-err.txt" 2>/dev/null
    echo "files kept in $work"
    exit 1
}

last=0
stopped_while_writing=0
for kill in $(seq "$kills"); do
    "$writer" write "$folder" >"$work/started" 2>"$work/writer-err.txt" &
    pid=$!
    # Generous: a sanitizer build on a busy machine starts slowly.
    read -r -t 60 said <"$work/started"
    [ "${said:-}" = writing ] || fail "the writer did not start writing"
    # Anywhere within the next 50 ms: in the middle of a write, a flush, a rename or between.
    sleep "0.0$(printf '%02d' $((RANDOM % 50)))"
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null
    [ -e "$folder/records.txt.new" ] && stopped_while_writing=$((stopped_while_writing + 1))
    now=$("$writer" check "$folder" "$last" 2>"$work/check-err.txt") ||
        fail "$(cat "$work/check-err.txt")"
    last=$now
done

# The kills must have fallen among writes for the test to mean anything.
[ "$last" -gt 0 ] || fail "no run was ever stored"
echo "$kills kills, $last runs stored, $stopped_while_writing kills left a temporary file" \
    "behind; the file was whole and complete after every kill"
rm -rf "$work"
