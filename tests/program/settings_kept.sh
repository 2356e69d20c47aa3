#!/usr/bin/env bash
# The player's settings last: the scale, the full screen and the mute as the player left them
# are there at the next start; options of the command line hold for their session only and
# are not kept; a garbage settings file is set aside with one line and the game starts.
CW_SCREEN_SIZE=3840x2160
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/large_screen.sh"
use_resources real

# The setting of a name in the settings file.
setting()
{
    sed -n "s/^$1 //p" "$CW_SETTINGS"
}

step "a window manager runs on a 3840 x 2160 screen"
start_window_manager

step "a first start writes no settings"
start_game
expect_centred_window 1500
wait_for_pixel $((3 * CW_PROBE_X)) $((3 * CW_PROBE_Y)) $CW_MENU_COLOUR 60
play 1
[ ! -e "$CW_SETTINGS" ] || fail "settings written without a change: $(cat "$CW_SETTINGS")"

step "the player steps the scale down and mutes the sound: both kept at once"
tap minus
expect_centred_window 1000
tap m
deadline=$((SECONDS + 60))
until [ "$(setting mute)" = on ]; do
    [ $SECONDS -le $deadline ] || fail "the mute was not kept: $(cat "$CW_SETTINGS" 2>&1)"
    play 0.2
done
[ "$(head -n 1 "$CW_SETTINGS")" = "cavernwright-settings 1" ] || fail "no version line"
[ "$(setting scale)" = 2 ] || fail "the scale was not kept: $(cat "$CW_SETTINGS")"
ls "$(dirname "$CW_SETTINGS")" | grep -vqx settings.txt && fail "more than the settings in their folder"
end_game
expect_output

step "the next start opens at 2 x, muted"
start_game
expect_centred_window 1000
wait_for_pixel $((2 * CW_PROBE_X)) $((2 * CW_PROBE_Y)) $CW_MENU_COLOUR 60
play 1
shot muted
step "M unmutes it (the notice at the bottom goes), M mutes it again"
notice_gone()
{
    shot unmuted
    [ "$(differing_pixels muted unmuted 1000x80+0+920)" -gt 50 ]
}
tap m
play_until 60 notice_gone || fail "the game did not start muted (no notice went with M)"
tap m
deadline=$((SECONDS + 60))
until [ "$(setting mute)" = on ]; do
    [ $SECONDS -le $deadline ] || fail "the mute was not kept again: $(cat "$CW_SETTINGS")"
    play 0.2
done
step "F11 to the full screen, kept"
tap F11
find_window_again full
deadline=$((SECONDS + 60))
until [ "$(setting fullscreen)" = on ]; do
    [ $SECONDS -le $deadline ] || fail "the full screen was not kept: $(cat "$CW_SETTINGS")"
    play 0.2
done
end_game

step "the next start is on the full screen; --windowed and --scale 1 hold for their session only"
start_game
find_window_again full
end_game
before=$(cat "$CW_SETTINGS")
start_game "$CW_GAME" "$CW_WORK/run" --windowed --scale 1
expect_centred_window 500
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
tap m
play 1
end_game
[ "$(setting scale)" = 2 ] || fail "the option's scale was kept: $(cat "$CW_SETTINGS")"
[ "$(setting fullscreen)" = on ] || fail "the option's window was kept: $(cat "$CW_SETTINGS")"
[ "$(setting mute)" = off ] || fail "the player's unmuting was not kept: $(cat "$CW_SETTINGS")"
[ "$before" != "$(cat "$CW_SETTINGS")" ] || fail "the settings did not change"
expect_output

step "a garbage settings file: set aside with one line, and the game starts as the first time"
head -c 3000 /dev/urandom >"$CW_SETTINGS"
cp "$CW_SETTINGS" "$CW_WORK/garbage"
start_game
expect_centred_window 1500
wait_for_pixel $((3 * CW_PROBE_X)) $((3 * CW_PROBE_Y)) $CW_MENU_COLOUR 60
tap Return
wait_for_pixel $((3 * CW_PROBE_X)) $((3 * CW_PROBE_Y)) $CW_BLACK 60
end_game
expect_output
# (SFML adds lines of its own about the graphics driver.)
[ "$(grep -c '^Cavernwright' "$CW_WORK/err.txt")" -eq 1 ] || fail "not one line of the game on standard error"
grep -q "settings.txt.bad" "$CW_WORK/err.txt" || fail "standard error does not say where the file went"
cmp -s "$CW_WORK/garbage" "$CW_SETTINGS.bad" || fail "the garbage was not kept whole"
[ ! -e "$CW_SETTINGS" ] || fail "the garbage is still read as the settings"

step "the next start says nothing"
start_game
expect_centred_window 1500
wait_for_pixel $((3 * CW_PROBE_X)) $((3 * CW_PROBE_Y)) $CW_MENU_COLOUR 60
end_game
grep -q '^Cavernwright' "$CW_WORK/err.txt" && fail "standard error: $(cat "$CW_WORK/err.txt")"
echo "the settings lasted, and garbage did not stop the game"
