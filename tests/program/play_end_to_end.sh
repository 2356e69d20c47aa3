#!/usr/bin/env bash
# A whole game played as a player would: the menu and its class buttons, a run with walking,
# shooting and the four potions, a stall of the process, the hero's death and the game-over
# screen with its kills and floor, R back to the menu, and the close button. The sound card is
# OpenAL Soft's wave writer, so the music that plays is recorded and checked.
source "$(dirname "$0")/harness.sh"

use_resources copy
record_music

WORLD=500x380+0+40         # the world between the health bar and the flasks
BUTTONS=500x88+0+200       # the row of class buttons, above the class card
KILLS=60x22+282+4          # the kill count of the HUD
FLASKS=(50 150 350 450)    # the flasks' centres on the bottom line y = 445

start_game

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
                game_over_shown || fail "'$back' did not walk the hero back"
            release "$back"
            moved="$moved $there $back"
        fi
        game_over_shown && return 0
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
        [ $drunk -eq 0 ] || game_over_shown || fail "key $key did not empty its flask"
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
    [ $drawn -eq 0 ] || game_over_shown || fail "the game stopped drawing after the stall"
}

step "Return starts a run of the archer"
new_run
step "W A S D walk and the view follows the hero"
while_playing walk_and_follow
step "1 to 4 empty the flasks"
while_playing drink_all
step "a stall of the whole process: the game goes on afterwards"
while_playing stall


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
CORNER_AIMS=(Down Right)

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

# Plays for a kill, for at most the given seconds of play; returns 1 if the hero dies first or
# the time runs out. An archer shoots in the direction of the first held arrow key only, and a
# shot hits an enemy on its cell. Only enemies within 200 pixels hunt the hero; the others
# stand. So the hero first waits on its start cell, whose only open ways are down and right,
# shooting down and right in turn at the hunters that come along them. Then it goes to find
# them: a stride ahead, shooting, then a second on the spot shooting each way in turn at any
# hunter that follows; an enemy that reaches the hero's cell is hit by a shot in any direction.
hunt_for_a_kill()
{
    local seconds=$1 played=0
    shot kills-before
    while [ $played -lt "$seconds" ]; do
        if [ $played -lt 8 ]; then
            hold 1 "${CORNER_AIMS[$((played % 2))]}"
        elif [ $((played % 2)) -eq 0 ]; then
            roam_stride shooting
        else
            hold 1 "${AIMS[$(((played / 2) % 4))]}"
        fi
        played=$((played + 1))
        # The game-over screen lacks the count, which would read as a change.
        game_over_shown && return 1
        kill_count_changed && return 0
    done
    return 1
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

for attempt in 1 2 3; do
    step "the arrow keys shoot: the hero shoots until the kill count grows"
    if [ $attempt -gt 1 ]; then
        # A new run's flasks are full: damage and defence help the archer win its fights.
        hold 0.5 2 3
    fi
    hunt_for_a_kill 60 && echo "  the kill count changed"

    step "the hero stops shooting and dies"
    die_roaming 240
    play 0.5
    read_game_over
    # A hero swarmed before its first kill may die without one: then play another run.
    [ "$found_kills" -gt 0 ] && break
    [ $attempt -lt 3 ] || fail "three runs ended without a kill"
    step "no kill in this run: R and another run"
    back_to_menu
    new_run
done

step "R returns to the menu, the archer still selected, now with its record line"
back_to_menu
# The class card's record line (from y 300 to 318) now tells of the run just played.
play_until 10 screen_equals menu-again menu-archer 500x300+0+0 ||
    fail "the menu after the game over differs from the menu before the run"
[ "$(differing_pixels menu-archer menu-again 500x180+0+320)" -eq 0 ] ||
    fail "the controls picture changed after the game over"
[ "$(differing_pixels menu-archer menu-again 500x18+0+300)" -gt 0 ] ||
    fail "the menu does not show the archer's record after the run"

step "the close button ends the program with 0"
close_game
expect_output

step "the music played"
[ -s "$CW_WORK/music.wav" ] || fail "nothing was recorded"
peak=$(sox "$CW_WORK/music.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }')
rms=$(sox "$CW_WORK/music.wav" -n stat 2>&1 | awk '/RMS +amplitude/ { print $3 }')
length=$(sox "$CW_WORK/music.wav" -n stat 2>&1 | awk '/Length/ { print $3 }')
echo "  recorded $length s, peak $peak, RMS $rms"
awk -v peak="$peak" -v rms="$rms" 'BEGIN { exit !(peak > 0.01 && rms > 0.005) }' ||
    fail "the recording is silent (peak $peak, RMS $rms)"
echo "played a whole game"
