#!/usr/bin/env bash
# Without any asset tree the game still opens its window, can be played and closed, and says
# only which files it could not open.
source "$(dirname "$0")/harness.sh"

use_resources none
start_game
play_a_little
expect_output "!Erro ao carregar a fonte" "!Erro ao carregar musica!"
echo "the game played without resources"
