#!/usr/bin/env bash
# With an empty font file the game says so once, draws its screens without text, can be
# played and closed.
source "$(dirname "$0")/harness.sh"

use_resources copy
: >"$CW_WORK/resources/font/uiFont.ttf"

start_game
play_a_little
expect_output "!Erro ao carregar a fonte"
echo "the game played with an empty font file"
