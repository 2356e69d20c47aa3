#!/usr/bin/env bash
# With every picture of the asset tree replaced by random bytes the game still draws its
# screens, can be played and closed, and prints nothing: a picture that cannot be loaded is
# silent. The files are spoiled three ways: random bytes only, a PNG signature followed by
# random bytes, and a valid PNG header (signature and image size) followed by random bytes,
# which gets furthest into the decoder.
source "$(dirname "$0")/harness.sh"

use_resources copy
count=0
while IFS= read -r -d '' picture; do
    size=$(stat -c %s "$picture")
    case $((count % 3)) in
    0) head -c "$size" /dev/urandom >"$picture.bad" ;;
    1) { printf '\211PNG\r\n\032\n'; head -c "$size" /dev/urandom; } >"$picture.bad" ;;
    2) { head -c 33 "$picture"; head -c "$size" /dev/urandom; } >"$picture.bad" ;;
    esac
    mv "$picture.bad" "$picture"
    count=$((count + 1))
done < <(find "$CW_WORK/resources" -name '*.png' -print0)
[ $count -gt 0 ] || fail "the asset tree has no pictures to spoil"
echo "spoiled $count pictures"

start_game
play_a_little
expect_output
echo "the game played with $count unreadable pictures"
