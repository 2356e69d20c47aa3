#!/usr/bin/env bash
# Keys held while another window has the focus do nothing in the game: the hero neither walks
# nor drinks, also when the focus leaves while a key is held, and the game keeps drawing. With
# the focus back, the same keys work again.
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

# Keys held in the other window: nothing walks, shoots or drinks.
keys_in_the_other_window()
{
    focus_game
    shot focused
    xdotool windowfocus --sync "$other"
    [ "$(xdotool getwindowfocus)" = "$other" ] || fail "the other window did not get the focus"
    hold 1.5 d s Right Down
    tap 1 2 3 4
    sleep 0.3
    game_running || fail "the game ended"
    shot unfocused
    game_over_shown && return 0
    changed=$(differing_pixels focused unfocused $WORLD)
    [ "$changed" -lt $((WALKED / 4)) ] || fail "the view moved by $changed pixels without the focus"
    for change in $(flask_changes focused unfocused); do
        [ "$change" -lt 100 ] || fail "a flask changed without the focus ($(flask_changes focused unfocused))"
    done
}

# A key held in the game stops counting once the focus goes to the other window.
focus_leaving_a_held_key()
{
    focus_game
    xdotool keydown d s
    sleep 0.4
    xdotool windowfocus --sync "$other"
    sleep 0.2
    shot left-1
    sleep 1
    shot left-2
    xdotool keyup d s
    changed=$(differing_pixels left-1 left-2 $WORLD)
    [ "$changed" -lt $((WALKED / 4)) ] ||
        game_over_shown || fail "the hero walked on after the focus left ($changed pixels)"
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
    tap 1 2 3 4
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
step "a key held while the focus leaves stops counting"
while_playing focus_leaving_a_held_key
step "with the focus back the keys work"
while_playing keys_with_the_focus_back

step "the window still closes normally"
close_game
expect_output
echo "keys without the focus did nothing"
