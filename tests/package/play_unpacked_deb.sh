#!/usr/bin/env bash
# The two Debian packages, the program and its data, unpacked together into an empty root
# (dpkg-deb -x), their one dependency beyond the libraries, the font package, lent from this
# machine; then the packaged launcher is started from / and the game played.
# Usage: play_unpacked_deb.sh <game> <helpers dir> <directory holding the packages>
source "$(dirname "$0")/../program/harness.sh"
source "$(dirname "$0")/installed_game.sh"

root=$CW_WORK/root
for name in cavernwright_ cavernwright-data_; do
    packages=("$3/$name"*.deb)
    [ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "not one ${name%_} package in $3: ${packages[*]}"
    step "unpack $(basename "${packages[0]}") into $root"
    dpkg-deb -x "${packages[0]}" "$root" || fail "dpkg-deb -x failed"
done
font=/usr/share/fonts/truetype/fonts-atarismall
mkdir -p "$root$(dirname "$font")"
ln -s "$font" "$root$font"
play_installed_game "$root/usr/games/cavernwright" "$root/usr/share/cavernwright/resources"
echo "the packaged game played"
