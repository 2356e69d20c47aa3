#!/usr/bin/env bash
# A whole game played as a player would: the menu and its class buttons, a run with walking,
# shooting and the four potions, a stall of the process, the hero's death and the game-over
# screen with its kills and floor, R back to the menu, and the close button. The sound card is
# OpenAL Soft's wave writer, so the music that plays is recorded and checked.
#
# The run is seeded: on the first floor of seed 501 one enemy stands in line with the start
# cell, to the right, out of hunting range, and every other enemy stands so far away that the
# hero may walk a few steps around the start cell with none of them hunting it
# (ProgramTestFloors.* hold the floor to that). So the hero first kills the enemy in line from
# its start cell, then walks, drinks and is stalled unharmed: a death before it roams off to
# die is a failure.
source "$(dirname "$0")/harness.sh"

use_resources copy
record_music

WORLD=500x380+0+40         # the world between the health bar and the flasks
BUTTONS=500x88+0+200       # the row of class buttons, above the class card
KILLS=60x22+282+4          # the kill count of the HUD
FLASKS=(50 150 350 450)    # the flasks' centres on the bottom line y = 445
QUIET_SEED=501             # see above
TARGET=Right               # the arrow key towards the enemy in line with the start cell

start_game "" "" --seed $QUIET_SEED

step "the menu: its background, six class buttons and the outline on the first"
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
play 0.3
shot menu
for point in "5 5" "494 5" "5 494" "494 494" "250 170"; do
    read -r x y <<<"$point"
    colour=$(pixel "$x" "$y")
    [ "$colour" = $CW_MENU_COLOUR ] || fail "menu pixel ($x, $y) is $colour"
done
buttons=$(things_in_band menu $BUTTONS)
[ "$buttons" -eq 6 ] || fail "the menu shows $buttons class buttons, not 6"

# Whether a new screenshot, taken now, differs from each of the given ones in the row of
# buttons.
buttons_differ_from()
{
    local name=$1 earlier
    shift
    shot "$name"
    for earlier in "$@"; do
        [ "$(differing_pixels "$earlier" "$name" $BUTTONS)" -gt 0 ] || return 1
    done
}

# Whether a new screenshot, taken now, equals the given one everywhere.
screen_equals()
{
    shot "$1"
    [ "$(differing_pixels "$2" "$1" "${3:-}")" -eq 0 ]
}

# The game draws a key's effect in its next frame, which on a busy machine may come late:
# each check waits for the picture it expects, for seconds of play.
step "Right moves the outline to the next button, Left back"
tap Right
play_until 10 buttons_differ_from menu-right menu || fail "Right did not move the outline"
[ "$(differing_pixels menu menu-right 500x190+0+0)" -eq 0 ] || fail "Right changed the title"
tap Left
play_until 10 screen_equals menu-left menu || fail "Left did not bring the outline back"
tap Left
play_until 10 buttons_differ_from menu-wrapped menu ||
    fail "Left on the first button did nothing"
# On the way from the last button to the third, the outline can only stand on the last, the
# first, the second or the third.
tap Right Right Right
play_until 10 buttons_differ_from menu-archer menu-wrapped menu menu-right ||
    fail "the outline did not move on to the third button"

walk_and_follow()
{
    # The start cell has the outer wall above and to the left; of right and down at least one
    # way is open, and the way back is then open too. A step of the hero scrolls the view, and
    # with it most of the world's pixels.
    local way there back moved=""
    for way in "d a" "s w"; do
        read -r there back <<<"$way"
        shot before-$there
        press "$there"
        play_until 2 world_changed after-$there before-$there 40000
        local walked=$?
        release "$there"
        if [ $walked -eq 0 ]; then
            press "$back"
            play_until 5 world_changed after-$back after-$there 40000 ||
                fail "'$back' did not walk the hero back"
            release "$back"
            moved="$moved $there $back"
        fi
    done
    [ -n "$moved" ] || fail "neither 'd' nor 's' moved the view"
    echo "  walked with:$moved"
}

# Whether the flask around x, in a new screenshot, differs from an earlier one.
flask_changed()
{
    local name=$1 earlier=$2 x=$3
    shot "$name"
    [ "$(differing_pixels "$earlier" "$name" "30x40+$((x - 15))+425")" -gt 0 ]
}

drink_all()
{
    local key x drunk
    for key in 1 2 3 4; do
        x=${FLASKS[$((key - 1))]}
        shot before-$key
        press "$key"
        play_until 5 flask_changed after-$key before-$key "$x"
        drunk=$?
        release "$key"
        [ $drunk -eq 0 ] || fail "key $key did not empty its flask"
    done
}

# The process stops for 1.5 s with a walking key held; afterwards it goes on drawing, with
# the hero walking and the enemies' walk animations changing the picture.
stall()
{
    press d
    kill -STOP "$game_pid"
    sleep 1.5
    kill -CONT "$game_pid"
    sleep 0.3
    release d
    game_running || fail "the game did not survive the stall"
    shot after-stall
    press a
    play_until 5 world_changed after-stall-walk after-stall 0
    local drawn=$?
    release a
    [ $drawn -eq 0 ] || fail "the game stopped drawing after the stall"
}

# Prints the number from first to last that, drawn after label centred on y = centre in the
# game's font, matches the game-over screen to the pixel; fails if none does.
read_number()
{
    local label=$1 centre=$2 first=$3 last=$4 number
    for number in $(seq "$first" "$last"); do
        textshot "$CW_WORK/resources/font/uiFont.ttf" "$CW_WORK/expected-number.png" \
            40 250 "$centre" "$label$number"
        if [ "$(differing_pixels game-over expected-number "500x60+0+$((centre - 30))")" -eq 0 ]; then
            echo "$number"
            return 0
        fi
    done
    return 1
}

# Reads the kill count and the floor off the game-over screen by drawing every candidate with
# the game's font, as the game draws them, until one matches to the pixel.
read_game_over()
{
    local font=$CW_WORK/resources/font/uiFont.ttf
    shot game-over
    textshot "$font" "$CW_WORK/expected-titles.png" \
        40 250 130 "Fim de jogo" 40 250 210 "Aperte R" || fail "cannot draw the expected texts"
    [ "$(differing_pixels game-over expected-titles 500x160+0+90)" -eq 0 ] ||
        fail "the game-over screen lacks \"Fim de jogo\" and \"Aperte R\""
    found_kills=$(read_number "Inimigos mortos: " 290 0 200) ||
        fail "the game-over screen shows no kill count from 0 to 200"
    found_floor=$(read_number "Andar final: " 370 1 20) ||
        fail "the game-over screen shows no floor from 1 to 20"
    echo "  the game-over screen reads: Inimigos mortos: $found_kills, Andar final: $found_floor"
}

# Whether the kill count of the HUD, in a new screenshot, differs from the one in kills-before.
# Only pure white pixels are compared, which the world behind the count seldom has; the kills
# that count are read off the game-over screen.
kill_count_changed()
{
    shot kills-now
    [ "$(differing_text kills-before kills-now $KILLS)" -gt 0 ]
}

WALKS=(w s a d)
AIMS=(Up Down Left Right)

# One stride of a second along the hero's way, shooting ahead or not. The hero keeps its way
# while the strides scroll the view, and takes a random one after a stride that did not (a
# wall), so that it goes along the corridors to new parts of the maze instead of pacing up
# and down one.
roam_way=$((RANDOM % 4))
roam_stride()
{
    local shooting=$1
    shot roam-from
    if [ "$shooting" = shooting ]; then
        hold 1 "${WALKS[$roam_way]}" "${AIMS[$roam_way]}"
    else
        hold 1 "${WALKS[$roam_way]}"
    fi
    game_over_shown && return 0
    world_changed roam-to roam-from 40000 || roam_way=$((RANDOM % 4))
}

# Roams the maze without shooting until enough enemies have found the hero to kill it; fails
# after the given seconds of play.
die_roaming()
{
    local seconds=$1 strides=0
    while ! game_over_shown; do
        [ $strides -lt "$seconds" ] || fail "the hero did not die within $seconds s of play"
        roam_stride walking
        strides=$((strides + 1))
    done
}

# Whether a new screenshot shows the hero alive: no game-over screen.
still_alive()
{
    game_over_shown && fail "the hero died on a floor where no enemy can reach it"
    return 0
}

step "Return starts a run of the archer"
new_run
step "the arrow keys shoot: the hero shoots $TARGET until the kill count grows"
shot kills-before
press $TARGET
play_until 60 kill_count_changed
killed=$?
release $TARGET
still_alive
[ $killed -eq 0 ] || fail "no kill in a minute of shooting at the enemy in line"
step "W A S D walk and the view follows the hero"
walk_and_follow
still_alive
step "1 to 4 empty the flasks"
drink_all
still_alive
step "a stall of the whole process: the game goes on afterwards"
stall
still_alive

step "the hero stops shooting and dies"
die_roaming 240
play 0.5
read_game_over
[ "$found_kills" -gt 0 ] || fail "the game-over screen shows no kill after the kill"

step "R returns to the menu, the archer still selected, now with its record line"
back_to_menu
# The class card's record line (from y 300 to 318) now tells of the run just played, and the
# line under it (to y 331) how to watch it again.
play_until 10 screen_equals menu-again menu-archer 500x300+0+0 ||
    fail "the menu after the game over differs from the menu before the run"
[ "$(differing_pixels menu-archer menu-again 500x13+0+318)" -gt 0 ] ||
    fail "no line under the record line to watch the record run"
[ "$(differing_pixels menu-archer menu-again 500x169+0+331)" -eq 0 ] ||
    fail "the controls picture changed after the game over"
[ "$(differing_pixels menu-archer menu-again 500x18+0+300)" -gt 0 ] ||
    fail "the menu does not show the archer's record after the run"

step "the close button ends the program with 0"
close_game
expect_output

step "the music played"
[ -s "$CW_WORK/music.wav" ] || fail "nothing was recorded"
# In 16-bit units: a peak above 0.01 of full scale (328), an RMS above 0.005 (164).
peak=$("$CW_TOOLS/soundcheck" peak "$CW_WORK/music.wav") || fail "soundcheck could not read the music"
rms=$("$CW_TOOLS/soundcheck" rms "$CW_WORK/music.wav") || fail "soundcheck could not read the music"
echo "  recorded: peak $peak, RMS $rms"
[ "$peak" -gt 328 ] && [ "$rms" -gt 164 ] || fail "the recording is silent (peak $peak, RMS $rms)"
echo "played a whole game"
