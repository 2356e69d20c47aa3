#!/usr/bin/env bash
# Without a sound card (OpenAL finds no device it can open: here a driver that does not exist)
# the game says so once and plays on in silence: the menu, a run with shots, potions, the
# mute and its return, the pause, and the window closed, with no further word on standard
# error. All that stands there besides that one line is what SFML says while the program's one
# music stream is made before the game starts and undone after it ends (four OpenAL calls
# that fail, and "Failed to open the audio device").
source "$(dirname "$0")/harness.sh"
use_resources copy
QUIET_SEED=3
export ALSOFT_DRIVERS=no-such-driver

step "the game starts without a sound card"
start_game "" "" --seed $QUIET_SEED
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
tap Right Left
new_run
step "a run: walking, shooting, drinking, the mute, the pause"
hold 0.4 d s
hold 0.4 Up Right
hold 0.3 1 2 3 4
tap m
play 1
tap m
tap Escape
play 0.5
tap Escape
hold 0.4 a w Left
play 2
game_running || fail "the game ended without a sound card"
close_game

step "one line says the sound is gone; nothing else but SFML's words on the music stream"
said=$(grep -c "nenhum dispositivo de som" "$CW_WORK/err.txt")
[ "$said" -eq 1 ] || fail "the missing sound card was told $said times"
calls=$(grep -c "An internal OpenAL call failed" "$CW_WORK/err.txt")
others=$(grep "An internal OpenAL call failed" "$CW_WORK/err.txt" | grep -vc "SoundSource.cpp(\(37\|38\|60\|61\))")
bytes=$(stat -c %s "$CW_WORK/err.txt")
echo "  standard error: $bytes bytes, $calls failed OpenAL calls"
[ "$calls" -le 4 ] && [ "$others" -eq 0 ] ||
    fail "sound calls were made without a sound card ($calls failed, $others of the game's own)"
[ "$bytes" -lt 4096 ] || fail "standard error grew to $bytes bytes"
expect_output
echo "the game played without a sound card and said so once"
