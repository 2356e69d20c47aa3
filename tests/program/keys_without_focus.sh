#!/usr/bin/env bash
# Keys held while another window has the focus do nothing in the game: the paused run stands
# still and no potion is drunk; a key let go in the other window does not stick, and a key held
# down across the return of the focus counts only once pressed again. With the focus back,
# the same keys work again.
source "$(dirname "$0")/harness.sh"

use_resources copy
WORLD=500x380+0+40                 # the world between the health bar and the flasks
WALKED=20000                       # pixels of the world that change when the view scrolls
FLASKS=(50 150 350 450)

# How many pixels around each flask differ between two screenshots, as "n n n n".
flask_changes()
{
    local x changes=()
    for x in "${FLASKS[@]}"; do
        changes+=("$(differing_pixels "$1" "$2" "30x40+$((x - 15))+425")")
    done
    echo "${changes[*]}"
}

# Keys held in the other window: the paused run does not change at all, and with the focus
# back no potion has been drunk.
keys_in_the_other_window()
{
    focus_game
    sleep 0.3
    shot focused
    xdotool windowfocus --sync "$other"
    [ "$(xdotool getwindowfocus)" = "$other" ] || fail "the other window did not get the focus"
    sleep 0.3
    shot unfocused-1
    hold 1.5 d s Right Down
    tap 1 2 3 4
    sleep 0.3
    game_running || fail "the game ended"
    shot unfocused-2
    changed=$(differing_pixels unfocused-1 unfocused-2)
    [ "$changed" -eq 0 ] || fail "$changed pixels changed while the keys were held in the other window"
    focus_game
    sleep 0.3
    shot refocused
    game_over_shown && return 0
    for change in $(flask_changes focused refocused); do
        [ "$change" -lt 100 ] || fail "a flask changed without the focus ($(flask_changes focused refocused))"
    done
}

# A key held while the focus leaves, and let go in the other window, does not stick: with the
# focus back the hero stands.
focus_leaving_a_held_key()
{
    focus_game
    xdotool keydown d s
    sleep 0.4
    xdotool windowfocus --sync "$other"
    sleep 0.2
    xdotool keyup d s
    focus_game
    sleep 0.3
    shot back-1
    sleep 1
    shot back-2
    changed=$(differing_pixels back-1 back-2 $WORLD)
    [ "$changed" -lt $((WALKED / 4)) ] ||
        game_over_shown || fail "a key stuck after the focus came back ($changed pixels)"
}

# A key pressed in the other window and still held when the focus comes back does not walk,
# not even once the keyboard starts repeating it into the game's window; pressed again, it
# walks. The keyboard repeats only the last key pressed, so each key is held on its own; of
# right and down at least one way is open, and only an open way can show a fault.
opened=""
key_held_across_the_return()
{
    local key=$1
    xdotool windowfocus --sync "$other"
    xdotool keydown $key
    # The first picture comes before the keyboard starts repeating (0.66 s after the press),
    # so that a repeat that counted would walk the hero between the two.
    sleep 0.1
    focus_game
    shot held-1
    sleep 1.5
    shot held-2
    xdotool keyup $key
    changed=$(differing_pixels held-1 held-2 $WORLD)
    [ "$changed" -lt $((WALKED / 4)) ] || game_over_shown ||
        fail "'$key' held across the return of the focus walked ($changed pixels)"
    sleep 0.2
    hold 0.6 $key
    sleep 0.2
    shot pressed-again
    game_over_shown && return 0
    changed=$(differing_pixels held-2 pressed-again $WORLD)
    [ "$changed" -gt $WALKED ] && opened="$opened $key"
    # Back to the start, paused, for the next check.
    hold 0.6 $([ $key = d ] && echo a || echo w)
    xdotool windowfocus --sync "$other"
}

# With the focus back in the game, the same keys walk and drink.
keys_with_the_focus_back()
{
    focus_game
    shot refocused
    hold 0.6 a w
    hold 0.6 d s
    sleep 0.2
    shot walked
    changed=$(differing_pixels refocused walked $WORLD)
    # Held for a while: a tap shorter than a frame of a slow machine would be missed.
    hold 0.3 1 2 3 4
    sleep 0.3
    shot drunk
    game_over_shown && return 0
    read -r -a drunk <<<"$(flask_changes walked drunk)"
    echo "  the view changed by $changed pixels, the flasks by ${drunk[*]}"
    [ "$changed" -gt $WALKED ] || fail "the hero did not walk with the focus back"
    for change in "${drunk[@]}"; do
        [ "$change" -ge 100 ] || fail "a potion key did nothing with the focus back"
    done
}

start_game
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 20
# The paladin, the sturdiest class, so that fewer checks end in a death and a new run.
tap Left Left
new_run

step "another window takes the focus"
"$CW_XCONTROL" decoy "Another program" &
helper_pids+=($!)
other=$(timeout 10 xdotool search --sync --onlyvisible --name '^Another program$' | head -n 1)
[ -n "$other" ] || fail "the other window did not appear"

# A hero swarmed at the start may die during a check: the check is then played again in a
# new run, which starts with full flasks.
step "walking, shooting and potion keys held in the other window do nothing"
while_playing keys_in_the_other_window
step "a key held while the focus leaves, let go in the other window, does not stick"
while_playing focus_leaving_a_held_key
step "a key held down across the return of the focus does not count"
# Each key in a check of its own: a death replays only that key.
while_playing key_held_across_the_return d
while_playing key_held_across_the_return s
[ -n "$opened" ] || fail "neither 'd' nor 's' walked once pressed again"
echo "  pressed again, walked with:$opened"
step "with the focus back the keys work"
while_playing keys_with_the_focus_back

step "the window still closes normally"
close_game
expect_output
echo "keys without the focus did nothing"
