#!/usr/bin/env bash
# The game installed with `cmake --install` into a staging directory (DESTDIR) under a prefix
# of its own, then started from / through its launcher and played. Then the installed tree is
# moved as a whole to another place (with a space in its path) and its window icon removed: the
# game still starts from there, without an icon and without a word about it, and in English
# when asked, its catalogue found in the prefix's share/locale through the asset tree's link.
# Usage: play_installed_prefix.sh <game> <helpers dir> <build dir>
source "$(dirname "$0")/../program/harness.sh"
source "$(dirname "$0")/installed_game.sh"
build=$3

prefix=/opt/cavernwright
stage=$CW_WORK/stage
step "install into $stage$prefix"
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$CW_WORK/install.txt" 2>&1 ||
    { cat "$CW_WORK/install.txt"; fail "cmake --install failed"; }
installed=$stage$prefix
[ -x "$installed/bin/cavernwright" ] || fail "no launcher in $installed/bin"
play_installed_game "$installed/bin/cavernwright" "$installed/share/cavernwright/resources"

step "verify a recording named relatively, from its own folder and from the one above"
runs=$(cd "$(dirname "$0")/../runs" && pwd)
read -r name expected < <(grep -v '^#' "$runs/expected.txt" | sort -t, -k3 -n | head -n 1)
mkdir -p "$CW_WORK/my runs"
cp "$runs/catalogue/$name.cwrun" "$CW_WORK/my runs/"
for from in "my runs|$name.cwrun" ".|my runs/$name.cwrun"; do
    said=$(cd "$CW_WORK/${from%%|*}" && "$installed/bin/cavernwright" --verify "${from#*|}" 2>"$CW_WORK/verify-err.txt") ||
        { cat "$CW_WORK/verify-err.txt"; fail "--verify ${from#*|} from ${from%%|*} failed"; }
    [ "$said" = "$expected" ] || fail "--verify ${from#*|} from ${from%%|*} said \"$said\", not \"$expected\""
done

moved="$CW_WORK/moved away/cavernwright"
step "move the installation to $moved"
mkdir -p "$(dirname "$moved")"
mv "$installed" "$moved"
rm "$moved/share/cavernwright/resources/icons/64x64.png"
[ -f "$moved/share/locale/en/LC_MESSAGES/cavernwright.mo" ] || fail "no English catalogue in share/locale"
# A data folder of its own: the run closed above counts as a best run, whose lines would stand
# over the top of the controls picture.
export XDG_DATA_HOME=$CW_WORK/data-moved
start_game "$moved/bin/cavernwright" / --language en
wait_for_pixel $CW_PROBE_X $CW_PROBE_Y $CW_MENU_COLOUR 60
check_title "$moved/share/cavernwright/resources/sprites/ui/spr_title.png"
check_controls "$moved/share/cavernwright/resources/sprites/ui/spr_controls_en.png"
check_no_window_icon
close_game
check_no_failed_loads
expect_output
if grep -i "icon" "$CW_WORK/err.txt"; then
    fail "the missing icon was reported"
fi
if grep "catalogue" "$CW_WORK/err.txt"; then
    fail "the moved game did not find its English catalogue"
fi
echo "the installed game played from its prefix and after being moved"
