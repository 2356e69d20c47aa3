#!/usr/bin/env bash
# On a French keyboard (AZERTY) the default keys walk with no setting: Z, Q, S and D, where a
# QWERTY keyboard has W, A, S and D, walk the hero up, left, down and right. Each key is held in
# turn on a seeded quiet floor, a step from the start cell and back, and must move the world.
source "$(dirname "$0")/harness.sh"

use_resources real

# The first floor of this seed has no enemy within hunting range of the start cell: the hero
# walks a step or two from there unharmed.
QUIET_SEED=3
STEP_SECONDS=0.3

# Holds a key for a step and tells whether the world moved since the picture named before.
walks()
{
    local key=$1 before=$2
    press "$key"
    play $STEP_SECONDS
    release "$key"
    play_until 3 world_changed "after-$key" "$before" 20
}

# A pair of opposite keys: one leads away from the start cell unless a wall stands there, and
# the other then leads back; when the first is walled, the other leads away and the first back.
walk_both_ways()
{
    local first=$1 second=$2
    shot "before-$first"
    if walks "$first" "before-$first"; then
        walks "$second" "after-$first" || fail "$second did not walk back after $first"
    else
        walks "$second" "before-$first" || fail "neither $first nor $second walks"
        walks "$first" "after-$second" || fail "$first did not walk back after $second"
    fi
}

setxkbmap fr || fail "cannot switch the keyboard to the French layout"

step "a French keyboard: Z and S walk up and down, Q and D left and right"
start_game "" "" --seed $QUIET_SEED
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
new_run
# Past the blinking of the first moments, so that only the hero's steps change the world.
play 2
walk_both_ways z s
walk_both_ways q d
game_over_shown && fail "the hero died on a floor with no enemy near"
close_game
expect_output
echo "the French keyboard's Z, Q, S and D walked the hero"
