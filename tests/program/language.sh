#!/usr/bin/env bash
# The language is the player's choice: Portuguese unless chosen, whatever the system's locale
# says; English with --language en, or with the settings' "language en" line, which
# --language pt overrides for the session (and neither option is written to the settings).
# The game's own words on standard error follow it, and so do the screens: the menu's controls
# picture and the pause. The options' language row chooses it at once, and the settings keep it. An unknown language is refused with the usage; an asset tree without
# the English catalogue leaves the game in Portuguese, said in one line.
source "$(dirname "$0")/harness.sh"

use_resources real
# The menu's controls picture: 440 by 170 pixels centred on (250, 414) of the 500 x 500
# window.
CONTROLS_REGION=440x170+30+329
settings=$XDG_CONFIG_HOME/cavernwright/settings.txt
mkdir -p "$(dirname "$settings")"
rm -f "$settings"

# Starts the game without a display, with a settings line (or none) and arguments, and checks
# that it ends with 1 saying the given line alone on standard error.
expect_display_refusal()
{
    local line=$1 setting=$2 status
    shift 2
    if [ -n "$setting" ]; then
        printf 'cavernwright-settings 1\n%s\n' "$setting" >"$settings"
    else
        rm -f "$settings"
    fi
    (cd "$CW_WORK/run" && env -u DISPLAY LANG=en_US.UTF-8 LANGUAGE=en:pt LC_ALL=en_US.UTF-8 \
        LD_PRELOAD=$CW_GAME_PRELOAD "$CW_GAME" "$@" >"$CW_WORK/out.txt" 2>"$CW_WORK/err.txt")
    status=$?
    [ $status -eq 1 ] || fail "'$setting' $*: status $status without a display, not 1"
    [ "$(cat "$CW_WORK/err.txt")" = "$line" ] ||
        fail "'$setting' $*: standard error is \"$(cat "$CW_WORK/err.txt")\", not \"$line\""
    echo "  '$setting' $*: $line"
}

step "without a display, the game says so in the language chosen, not the locale's"
portuguese="Cavernwright precisa de uma tela gráfica: a variável DISPLAY não está definida"
english="Cavernwright needs a graphical display: the DISPLAY variable is not set"
expect_display_refusal "$portuguese" ""
expect_display_refusal "$english" "" --language en
expect_display_refusal "$english" "language en"
expect_display_refusal "$portuguese" "language en" --language=pt
expect_display_refusal "$portuguese" "language pt"
grep -qx "language en" "$settings" && fail "the session's --language was written to the settings"
rm -f "$settings"

step "an unknown language is refused with the usage"
(cd "$CW_WORK/run" && "$CW_GAME" --language fr >"$CW_WORK/out.txt" 2>"$CW_WORK/err.txt")
status=$?
[ $status -eq 2 ] || fail "--language fr ended with status $status, not 2"
[ "$(head -n 1 "$CW_WORK/err.txt")" = "cavernwright: the language must be pt or en, not 'fr'" ] ||
    fail "--language fr said \"$(head -n 1 "$CW_WORK/err.txt")\""
grep -q '^Usage: cavernwright' "$CW_WORK/err.txt" || fail "--language fr did not print the usage"

# Whether the menu's controls picture is the asset tree's picture at inTree, pixel for pixel.
controls_shown()
{
    shot "$1"
    [ "$(analyse differing-from-picture "$CW_WORK/$1.png" "$CW_WORK/resources/$2" \
        $CW_MENU_COLOUR $CONTROLS_REGION)" = 0 ]
}

step "--language en: the menu's controls and the pause are English"
start_game "" "" --language en
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
play_until 10 controls_shown menu-en sprites/ui/spr_controls_en.png ||
    fail "the menu does not show the English controls picture"
new_run
tap Escape
# "Paused" and, under it, "Esc to continue", as the game draws a pause of the player's.
textshot "$CW_WORK/resources/font/uiFont.ttf" "$CW_WORK/expected-paused.png" \
    40 250 250 Paused 16 250 290 "Esc to continue" || fail "cannot draw the expected words"
english_pause_shown()
{
    shot paused-en
    [ "$(differing_text paused-en expected-paused 400x100+50+215)" -eq 0 ]
}
play_until 10 english_pause_shown || fail "the pause does not say \"Paused\" and \"Esc to continue\""
close_game
grep -q catalogue "$CW_WORK/err.txt" && fail "standard error tells of a catalogue: $(cat "$CW_WORK/err.txt")"
[ -e "$settings" ] && grep -q '^language' "$settings" && fail "--language was remembered"

step "the options' language row: English at once, and remembered for the next session"
# A data folder of its own, clear of the best run of the run closed above.
export XDG_DATA_HOME=$CW_WORK/data-options
rm -f "$settings"
start_game
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
play_until 10 controls_shown menu-pt sprites/ui/spr_controls.png ||
    fail "the menu does not start with the Portuguese controls picture"
# O opens the options on the music; the language's row is the sixth.
tap o Down Down Down Down Down Right Escape
play_until 10 controls_shown menu-chosen-en sprites/ui/spr_controls_en.png ||
    fail "the menu is not English after the options' language row chose it"
close_game
grep -qx "language en" "$settings" || fail "the language chosen was not kept: $(cat "$settings")"
start_game
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
play_until 10 controls_shown menu-remembered-en sprites/ui/spr_controls_en.png ||
    fail "the next session does not speak the language the options chose"
close_game
rm -f "$settings"

step "an asset tree without the English catalogue: Portuguese, said once"
rm "$CW_WORK/resources"
mkdir "$CW_WORK/resources"
for entry in "$CW_RESOURCES"/*; do
    [ "$(basename "$entry")" = locale ] || ln -s "$entry" "$CW_WORK/resources/"
done
# A data folder of its own: the run closed above counts as a best run, whose lines would stand
# over the top of the controls picture.
export XDG_DATA_HOME=$CW_WORK/data-fallback
start_game "" "" --language en
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
play_until 10 controls_shown menu-fallback sprites/ui/spr_controls.png ||
    fail "the menu does not show the Portuguese controls picture"
close_game
[ "$(grep -c catalogue "$CW_WORK/err.txt")" -eq 1 ] ||
    fail "not one line of the catalogue on standard error: $(cat "$CW_WORK/err.txt")"
grep -q "the en catalogue .* cannot be read (No such file or directory); the texts stay in Portuguese" \
    "$CW_WORK/err.txt" || fail "standard error says \"$(cat "$CW_WORK/err.txt")\""
echo "the game speaks the language the player chose"
