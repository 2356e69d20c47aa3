#!/usr/bin/env bash
# With its music tracks cut short or spoiled the game keeps playing: a track that cannot be
# opened is reported, one that ends early is looped as it is. Each game run finds all five tracks cut
# the same way, so whichever track it draws is a spoiled one.
source "$(dirname "$0")/harness.sh"

use_resources copy
music=$CW_WORK/resources/music
track=$(ls "$music"/level_*.wav | head -n 1)
[ -n "$track" ] || fail "the asset tree has no music"
cp "$track" "$CW_WORK/whole.wav"
whole_size=$(stat -c %s "$CW_WORK/whole.wav")

# name, bytes kept, whether the track can no longer be opened
cuts=(
    "empty 0 unreadable"
    "inside-the-header 20 unreadable"
    "header-only 44 maybe"
    "odd-sample 1045 maybe"
    "half $((whole_size / 2)) maybe"
)
for cut in "${cuts[@]}"; do
    read -r name bytes readable <<<"$cut"
    step "tracks cut to $bytes bytes ($name)"
    for k in 1 2 3 4 5; do
        head -c "$bytes" "$CW_WORK/whole.wav" >"$music/level_$k.wav"
    done
    start_game
    play_a_little
    if [ "$readable" = unreadable ]; then
        expect_output "!Erro ao carregar musica!"
    else
        expect_output "Erro ao carregar musica!"
    fi
done

# A track whose samples come before their format: a reader that trusted the order would divide
# by the size of a frame it never read.
step "tracks whose samples come before their format"
for k in 1 2 3 4 5; do
    printf 'RIFF\x2c\x00\x00\x00WAVEdata\x04\x00\x00\x00\x00\x00\x00\x00fmt \x10\x00\x00\x00%b' \
        '\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00' >"$music/level_$k.wav"
done
start_game
play_a_little
expect_output "!Erro ao carregar musica!"
echo "the game played with every kind of cut or spoiled track"
