#!/usr/bin/env bash
# The Debian package unpacked into an empty root (dpkg-deb -x), its one dependency beyond the
# libraries, the font package, lent from this machine; then the packaged launcher is started
# from / and the game played.
# Usage: play_unpacked_deb.sh <game> <helpers dir> <directory holding the package>
source "$(dirname "$0")/../program/harness.sh"
source "$(dirname "$0")/installed_game.sh"

packages=("$3"/cavernwright_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "not one package in $3: ${packages[*]}"
root=$CW_WORK/root
step "unpack $(basename "${packages[0]}") into $root"
dpkg-deb -x "${packages[0]}" "$root" || fail "dpkg-deb -x failed"
font=/usr/share/fonts/truetype/fonts-atarismall
mkdir -p "$root$(dirname "$font")"
ln -s "$font" "$root$font"
play_installed_game "$root/usr/games/cavernwright" "$root/usr/share/cavernwright/resources"
echo "the packaged game played"
