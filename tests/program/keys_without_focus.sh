#!/usr/bin/env bash
# Keys held while another window has the focus do nothing in the game: the paused run stands
# still and no potion is drunk; a key let go in the other window does not stick, and a key held
# down across the return of the focus counts only once pressed again. With the focus back,
# the same keys work again.
source "$(dirname "$0")/harness.sh"
# The display repeats held keys, as every desktop does: a key held across the return of the
# focus reaches the game as pairs of a release and a press, which must not count.
"$CW_XCONTROL" key-repeat on || fail "cannot turn the display's key repeat on"

use_resources copy
WORLD=500x380+0+40                 # the world between the health bar and the flasks
WALKED=20000                       # pixels of the world that change when the view scrolls
FLASKS=(50 150 350 450)
# The first floor of this seed has no enemy within hunting range of the start cell, nor of
# the few cells the hero walks to: no enemy comes, and the hero outlives every check.
QUIET_SEED=3

# How many pixels around each flask differ between two screenshots, as "n n n n".
flask_changes()
{
    local x changes=()
    for x in "${FLASKS[@]}"; do
        changes+=("$(differing_pixels "$1" "$2" "30x40+$((x - 15))+425")")
    done
    echo "${changes[*]}"
}

# Whether every flask, in a new screenshot, differs by at least 100 pixels from an earlier one.
flasks_drunk()
{
    local change
    shot "$1"
    for change in $(flask_changes "$2" "$1"); do
        [ "$change" -ge 100 ] || return 1
    done
}

# Gives the other window the focus and waits until the game has heard of it: the run shows
# its pause.
leave_the_game()
{
    focus_other_window
    play_until 20 paused_shown "$1" || fail "the run did not pause without the focus"
}

# Gives the game the focus back and waits until the run goes on.
return_to_the_game()
{
    focus_game
    play_until 20 run_shown "$1" || fail "the run stayed paused with the focus back"
}

# Keys held in the other window: the paused run does not change at all, and with the focus
# back no potion has been drunk.
keys_in_the_other_window()
{
    focus_game
    play 0.3
    shot focused
    leave_the_game unfocused-1
    thaw_game
    xdotool keydown d s Right Down
    play 1.5
    xdotool keyup d s Right Down
    xdotool key --delay 120 1 2 3 4
    play 0.5
    game_running || fail "the game ended"
    shot unfocused-2
    changed=$(differing_pixels unfocused-1 unfocused-2)
    [ "$changed" -eq 0 ] || fail "$changed pixels changed while the keys were held in the other window"
    return_to_the_game refocused
    game_over_shown && fail "the hero died on a floor with no enemy near"
    for change in $(flask_changes focused refocused); do
        [ "$change" -lt 100 ] || fail "a flask changed without the focus ($(flask_changes focused refocused))"
    done
}

# A key held while the focus leaves, and let go in the other window, does not stick: with the
# focus back the hero stands.
focus_leaving_a_held_key()
{
    focus_game
    press d s
    play 0.4
    leave_the_game left-with-keys
    release d s
    return_to_the_game back-1
    play 1
    shot back-2
    changed=$(differing_pixels back-1 back-2 $WORLD)
    [ "$changed" -lt $((WALKED / 4)) ] ||
        fail "a key stuck after the focus came back ($changed pixels)"
}

# A key pressed in the other window and still held when the focus comes back does not walk,
# not even once the keyboard starts repeating it into the game's window, nor when a frame
# reads the two halves of a repeat apart; pressed again, it walks. The keyboard repeats only the last key pressed, so each key is held on its own. The
# hero may stand anywhere by now, with walls on two sides, and only an open way can show a
# fault, so the four ways are tried until one walks.
key_held_across_the_return()
{
    local key walked opened=""
    for key in d s a w; do
        leave_the_game away-$key
        xdotool keydown $key
        # The first picture comes as soon as the run goes on, and the game then plays longer
        # than the keyboard waits before it repeats the key (0.66 s after the press), so
        # that a repeat that counted would walk the hero between the two.
        return_to_the_game held-1
        play 1.5
        # A repeat of the key read apart, its release in one frame and its press in a later
        # one, as a slow frame reads them: the key is still down all the while.
        "$CW_XCONTROL" send-key "$window" release $key || fail "cannot send the window a key"
        play 0.3
        "$CW_XCONTROL" send-key "$window" press $key || fail "cannot send the window a key"
        play 1
        shot held-2
        changed=$(differing_pixels held-1 held-2 $WORLD)
        [ "$changed" -lt $((WALKED / 4)) ] ||
            fail "'$key' held across the return of the focus walked ($changed pixels)"
        # Let go while the game runs, and pressed again well after: a release that the
        # window's events show next to a press of the same key reads as the keyboard's repeat.
        thaw_game
        xdotool keyup $key
        play 0.5
        press $key
        play_until 3 world_changed pressed-again held-2 $WALKED
        walked=$?
        release $key
        game_over_shown && fail "the hero died on a floor with no enemy near"
        if [ $walked -eq 0 ]; then
            opened=$key
            break
        fi
    done
    [ -n "$opened" ] || fail "none of 'd', 's', 'a' and 'w' walked once pressed again"
    echo "  pressed again, walked with:$opened"
}

# With the focus back in the game, the same keys walk and drink.
keys_with_the_focus_back()
{
    local way walked=no
    focus_game
    shot refocused
    # Of right and down, or left and up, one pair leads away from where the hero stands.
    for way in "d s" "a w"; do
        press $way
        play_until 3 world_changed walked refocused $WALKED && walked=yes
        release $way
        [ $walked = yes ] && break
    done
    game_over_shown && fail "the hero died on a floor with no enemy near"
    [ $walked = yes ] || fail "the hero did not walk with the focus back"
    press 1 2 3 4
    play_until 5 flasks_drunk drunk walked
    local drunk=$?
    release 1 2 3 4
    game_over_shown && fail "the hero died on a floor with no enemy near"
    echo "  the flasks changed by $(flask_changes walked drunk)"
    [ $drunk -eq 0 ] || fail "a potion key did nothing with the focus back"
}

start_game "" "" --seed $QUIET_SEED
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
# The paladin, the sturdiest class, so that fewer checks end in a death and a new run.
tap Left Left
new_run

step "another window takes the focus"
open_other_window

step "walking, shooting and potion keys held in the other window do nothing"
keys_in_the_other_window
step "a key held while the focus leaves, let go in the other window, does not stick"
focus_leaving_a_held_key
step "a key held down across the return of the focus does not count"
key_held_across_the_return
step "with the focus back the keys work"
keys_with_the_focus_back

step "the window still closes normally"
close_game
expect_output
echo "keys without the focus did nothing"
