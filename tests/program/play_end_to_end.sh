#!/usr/bin/env bash
# A whole game played as a player would: the menu and its class buttons, a run with walking,
# shooting and the four potions, a stall of the process, the hero's death and the game-over
# screen with its kills and floor, R back to the menu, and the close button. The sound card is
# OpenAL Soft's wave writer, so the music that plays is recorded and checked.
source "$(dirname "$0")/harness.sh"

use_resources copy
cat >"$CW_WORK/alsoft.conf" <<CONF
[wave]
file = $CW_WORK/music.wav
CONF
export ALSOFT_DRIVERS=wave ALSOFT_CONF=$CW_WORK/alsoft.conf

WORLD=500x380+0+40         # the world between the health bar and the flasks
BUTTONS=500x100+0+200      # the row of class buttons
KILLS=60x22+282+4          # the kill count of the HUD
FLASKS=(50 150 350 450)    # the flasks' centres on the bottom line y = 445

start_game

step "the menu: its background, six class buttons and the outline on the first"
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 20
sleep 0.3
shot menu
for point in "5 5" "494 5" "5 494" "494 494" "250 170"; do
    read -r x y <<<"$point"
    colour=$(pixel "$x" "$y")
    [ "$colour" = $CW_MENU_COLOUR ] || fail "menu pixel ($x, $y) is $colour"
done
buttons=$(things_in_band menu $BUTTONS)
[ "$buttons" -eq 6 ] || fail "the menu shows $buttons class buttons, not 6"

step "Right moves the outline to the next button, Left back"
tap Right
sleep 0.3
shot menu-right
[ "$(differing_pixels menu menu-right $BUTTONS)" -gt 0 ] || fail "Right did not move the outline"
[ "$(differing_pixels menu menu-right 500x190+0+0)" -eq 0 ] || fail "Right changed the title"
tap Left
sleep 0.3
shot menu-left
[ "$(differing_pixels menu menu-left)" -eq 0 ] || fail "Left did not bring the outline back"
tap Left
sleep 0.3
shot menu-wrapped
[ "$(differing_pixels menu menu-wrapped $BUTTONS)" -gt 0 ] || fail "Left on the first button did nothing"
tap Right Right Right
sleep 0.3
shot menu-archer
[ "$(differing_pixels menu-archer menu-right $BUTTONS)" -gt 0 ] || fail "the outline did not move on"

walk_and_follow()
{
    # The start cell has the outer wall above and to the left; of right and down at least one
    # way is open, and the way back is then open too.
    local way there back moved=""
    for way in "d a" "s w"; do
        read -r there back <<<"$way"
        shot before-$there
        hold 0.4 "$there"
        sleep 0.2
        shot after-$there
        if [ "$(differing_pixels before-$there after-$there $WORLD)" -gt 40000 ]; then
            hold 0.4 "$back"
            sleep 0.2
            shot after-$back
            [ "$(differing_pixels after-$there after-$back $WORLD)" -gt 40000 ] ||
                game_over_shown || fail "'$back' did not walk the hero back"
            moved="$moved $there $back"
        fi
    done
    game_over_shown && return 0
    [ -n "$moved" ] || fail "neither 'd' nor 's' moved the view"
    echo "  walked with:$moved"
}

drink_all()
{
    local key x
    for key in 1 2 3 4; do
        x=${FLASKS[$((key - 1))]}
        shot before-$key
        tap "$key"
        sleep 0.3
        shot after-$key
        [ "$(differing_pixels before-$key after-$key "30x40+$((x - 15))+425")" -gt 0 ] ||
            game_over_shown || fail "key $key did not empty its flask"
    done
}

# The process stops for 1.5 s with a walking key held; afterwards it goes on drawing, with
# the enemies' walk animations changing the picture.
stall()
{
    xdotool keydown d
    kill -STOP "$game_pid"
    sleep 1.5
    kill -CONT "$game_pid"
    sleep 0.3
    xdotool keyup d
    game_running || fail "the game did not survive the stall"
    shot after-stall
    hold 0.4 a
    shot after-stall-walk
    [ "$(differing_pixels after-stall after-stall-walk $WORLD)" -gt 0 ] ||
        game_over_shown || fail "the game stopped drawing after the stall"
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

walks=(d s a w)
arrows=(Down Right Up Left)
for attempt in 1 2 3; do
    step "the arrow keys shoot: the hero roams and shoots until the kill count grows"
    shot kills-before
    killed=no
    deadline=$((SECONDS + 150))
    while [ $SECONDS -lt $deadline ] && ! game_over_shown; do
        hold 0.8 "${walks[$((RANDOM % 4))]}" "${arrows[$((RANDOM % 4))]}"
        shot kills-now
        if [ "$(differing_text kills-before kills-now $KILLS)" -gt 0 ]; then
            killed=yes
            break
        fi
    done
    [ $killed = yes ] && echo "  the kill count changed"

    step "the hero stops shooting and dies"
    deadline=$((SECONDS + 240))
    while [ $SECONDS -lt $deadline ] && ! game_over_shown; do
        # Only enemies within 200 pixels hunt the hero, so it keeps roaming the maze, in long
        # strides, until enough of them have found it.
        hold 1.5 "${walks[$((RANDOM % 4))]}"
    done
    game_over_shown || fail "the hero did not die within 240 s"
    sleep 0.5
    read_game_over
    # A hero swarmed before its first hit may die without a kill: then play another run.
    [ "$found_kills" -gt 0 ] && break
    [ $attempt -lt 3 ] || fail "three runs ended without a kill"
    step "no kill in this run: R and another run"
    tap r
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 10
    tap Return
    wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_BLACK 10
done

step "R returns to the menu, the archer still selected"
tap r
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 10
sleep 0.3
shot menu-again
[ "$(differing_pixels menu-archer menu-again)" -eq 0 ] ||
    fail "the menu after the game over differs from the menu before the run"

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
