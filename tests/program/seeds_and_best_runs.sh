#!/usr/bin/env bash
# The seed decides a run's floors: with --seed, every run of a session starts on the same first
# floor, and another seed brings another one. A run that ends is stored in the records file of
# XDG_DATA_HOME, the game-over screen says "Novo recorde!" and the menu then shows the class's
# record line. With a data folder that cannot be written (read-only; for the superuser, whom
# permissions do not stop, a folder under a regular file), the game plays on, says why once on
# standard error, and tells the player on screen: "Recorde não salvo" on the game-over screen,
# and the record line marked "(não salvo)".
source "$(dirname "$0")/harness.sh"

use_resources copy

# First floors whose enemies stand near the start cell: a warrior that does not fight dies in
# seconds. They hold 10 and 13 enemies.
DEADLY_SEED=19
OTHER_SEED=8
RECORD_ROW=500x13+0+304            # the class card's record line in the menu
ABOVE_RECORD_ROW=500x304+0+0
ENEMIES_LEFT=130x24+365+26         # "Restam N", the second line of the HUD's top right
RECORD_NEWS=500x30+0+47            # the line above the game-over screen's: "Novo recorde!"

# Starts a run while another window has the focus: the run is paused from its very first
# frame, so that nothing of it has moved yet, and the screenshot shows that frame.
first_frame_of_a_run()
{
    focus_other_window
    thaw_game
    xdotool key --window "$window" Return
    play_until 30 paused_shown "$1" || fail "the run did not start paused without the focus"
}

# Gives the game the focus back and waits until its run goes on, in screenshot $1.
play_on()
{
    focus_game
    play_until 20 run_shown "$1" || fail "the run stayed paused with the focus back"
}

die()
{
    play_until 90 game_over_shown || fail "the hero did not die on a floor of hunting enemies"
}

# Whether the line above the game-over screen's, in screenshot $1, is the given text as the
# game draws it (size 24, centred at 62 pixels from the top): the same letters in the same
# places make the same runs of columns.
record_news_reads()
{
    local name=$1 text=$2
    textshot "$CW_WORK/resources/font/uiFont.ttf" "$CW_WORK/expected-news.png" 24 250 62 "$text" ||
        fail "textshot could not draw \"$text\""
    local drawn expected
    drawn=$(things_in_band "$name" $RECORD_NEWS)
    expected=$(analyse things-in-band "$CW_WORK/expected-news.png" $RECORD_NEWS $CW_MENU_COLOUR)
    echo "  $name: $drawn letters above the game-over lines, $expected in \"$text\""
    [ "$drawn" -eq "$expected" ]
}

open_other_window

step "a session on seed $DEADLY_SEED: the first run's first frame, and its end"
start_game "" "" --seed $DEADLY_SEED
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
play 0.5
shot menu-before
first_frame_of_a_run first-1
play_on playing-1
die
records=$XDG_DATA_HOME/cavernwright/records.txt
[ -s "$records" ] || fail "no records file in $XDG_DATA_HOME/cavernwright after a run"
grep -Eqx "warrior floor=1 kills=0 date=[0-9]{4}-[0-9]{2}-[0-9]{2} seed=$DEADLY_SEED" "$records" ||
    fail "the records file lacks the warrior's run: $(cat "$records")"
shot game-over-saved
record_news_reads game-over-saved "Novo recorde!" || fail "no \"Novo recorde!\" on the game-over screen"

step "R: the menu shows the warrior's record line under its numbers"
back_to_menu
play_until 10 true
shot menu-after
[ "$(differing_pixels menu-before menu-after $RECORD_ROW)" -gt 0 ] ||
    fail "no record line in the menu after a run"
[ "$(differing_pixels menu-before menu-after $ABOVE_RECORD_ROW)" -eq 0 ] ||
    fail "the menu above the record line changed after a run"

step "the next two runs of the session start on the same floor, with the same enemies"
# Two runs that both follow a run ended on the start cell, so that each first frame comes
# after the same one.
first_frame_of_a_run first-2
play_on playing-2
die
back_to_menu
first_frame_of_a_run first-3
changed=$(differing_pixels first-2 first-3)
[ "$changed" -eq 0 ] || fail "the first frames of two runs on seed $DEADLY_SEED differ in $changed pixels"
close_game
expect_output
grep -q recordes "$CW_WORK/err.txt" && fail "the game complained about its records folder"

if [ "$(id -u)" -ne 0 ]; then
    unwritable="a read-only data folder"
    mkdir -p "$CW_WORK/read-only/data/cavernwright"
    chmod a-w "$CW_WORK/read-only/data/cavernwright" "$CW_WORK/read-only/data"
    export XDG_DATA_HOME=$CW_WORK/read-only/data
else
    unwritable="its records under a regular file (permissions do not stop the superuser)"
    : >"$CW_WORK/not-a-folder"
    export XDG_DATA_HOME=$CW_WORK/not-a-folder/data
fi
step "a session on seed $OTHER_SEED, with $unwritable: no folder to write"
start_game "" "" --seed $OTHER_SEED
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
first_frame_of_a_run other-first
play_on playing-other
# Each process tints its floors its own way, so two sessions are compared by what the seed
# alone decides: the enemies left as the HUD writes them, a first floor of another size.
[ "$(differing_text playing-1 playing-other $ENEMIES_LEFT)" -gt 0 ] ||
    fail "seeds $DEADLY_SEED and $OTHER_SEED leave as many enemies on the first floor"

for run in 1 2; do
    step "run $run on seed $OTHER_SEED ends: the game goes on, one complaint in all"
    die
    play 0.5
    game_running || fail "the game ended when it could not store its records"
    complaints=$(grep -c "os recordes não serão guardados" "$CW_WORK/err.txt")
    [ "$complaints" -eq 1 ] || fail "$complaints complaints about the records folder, not 1"
    if [ $run -eq 1 ]; then
        # The run's record, which could not be stored, is told as such.
        shot game-over-unsaved
        record_news_reads game-over-unsaved "Recorde não salvo" ||
            fail "no \"Recorde não salvo\" on the game-over screen of a record not stored"
    fi
    back_to_menu
    [ $run -eq 2 ] || new_run
done
step "the menu marks the warrior's record line as not saved"
play_until 10 true
shot menu-unsaved
textshot "$CW_WORK/resources/font/uiFont.ttf" "$CW_WORK/expected-line.png" \
    16 250 310 "Recorde: andar 1, 0 inimigos (não salvo)" ||
    fail "textshot could not draw the record line"
saved_line=$(things_in_band menu-after $RECORD_ROW)
unsaved_line=$(things_in_band menu-unsaved $RECORD_ROW)
expected_unsaved=$(analyse things-in-band "$CW_WORK/expected-line.png" 500x20+0+300 $CW_MENU_COLOUR)
echo "  record line: $saved_line letters when saved, $unsaved_line now, $expected_unsaved expected"
[ "$unsaved_line" -eq "$expected_unsaved" ] && [ "$unsaved_line" -gt "$saved_line" ] ||
    fail "the menu's record line is not marked as not saved"
[ -e "$CW_WORK/not-a-folder/data" ] && fail "something was made under a regular file"
[ -z "$(ls -A "$CW_WORK/read-only/data/cavernwright" 2>/dev/null)" ] ||
    fail "something was written in a read-only folder"
close_game
expect_output
echo "a seed replays its floors, and the records are kept or missed out loud"
