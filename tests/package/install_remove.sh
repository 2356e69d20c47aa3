#!/usr/bin/env bash
# The two packages installed with dpkg into a temporary root of their own, whose package
# database knows only what the packages depend on, taken from this machine's: dpkg refuses the
# program without its data, installs the two together, and removing both (purging them)
# leaves no file and no folder behind.
# Usage: install_remove.sh <directory holding the packages>
set -uo pipefail
dir=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/cw-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail()
{
    echo "FAIL: $*"
    exit 1
}
# dpkg looks for these programs (ldconfig, start-stop-daemon) before it does anything.
export PATH=$PATH:/usr/sbin:/sbin

game=("$dir"/cavernwright_*.deb) data=("$dir"/cavernwright-data_*.deb)
[ ${#game[@]} -eq 1 ] && [ -f "${game[0]}" ] && [ ${#data[@]} -eq 1 ] && [ -f "${data[0]}" ] ||
    fail "not one package of each in $dir: $(ls "$dir")"

root=$work/root
admin=$root/var/lib/dpkg
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
touch "$admin/available"
# The database lends what both packages depend on but each other, as this machine has it
# installed, and no file of it.
for deb in "${game[0]}" "${data[0]}"; do
    dpkg-deb --field "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (|].*//'
done | grep -v '^cavernwright' | sort -u >"$work/lent.txt"
while read -r package; do
    { dpkg-query -s "$package" && echo; } >>"$admin/status" ||
        fail "this machine lacks $package, on which the packages depend"
    touch "$admin/info/$(dpkg-query -W -f='${binary:Package}' "$package").list"
done <"$work/lent.txt"

dpkg_in_root()
{
    dpkg --force-not-root --root="$root" --log=/dev/null "$@" >>"$work/dpkg.txt" 2>&1
}
# Leaves the root's files and folders, but dpkg's own database, in $work/left.txt.
list_root()
{
    (cd "$root" && find . -path ./var/lib/dpkg -prune -o -print | sort) >"$work/left.txt"
}
list_root
cp "$work/left.txt" "$work/before.txt"

echo "- install $(basename "${game[0]}") alone"
dpkg_in_root --install "${game[0]}" && fail "dpkg installed the program without its data"
grep -q "depends on cavernwright-data" "$work/dpkg.txt" ||
    { cat "$work/dpkg.txt"; fail "dpkg did not refuse the program for lack of its data"; }
dpkg_in_root --purge cavernwright || { cat "$work/dpkg.txt"; fail "dpkg could not take it back"; }

echo "- install both"
dpkg_in_root --install "${game[0]}" "${data[0]}" || { cat "$work/dpkg.txt"; fail "dpkg could not install both"; }
for package in cavernwright cavernwright-data; do
    [ "$(dpkg-query --admindir="$admin" -W -f='${db:Status-Abbrev}' "$package")" = "ii " ] ||
        fail "$package is not installed: $(dpkg-query --admindir="$admin" -W -f='${db:Status-Abbrev}' "$package")"
done
for file in usr/games/cavernwright usr/share/cavernwright/resources/sprites/ui/spr_title.png; do
    [ -f "$root/$file" ] || fail "no /$file after installing"
done

echo "- remove both"
dpkg_in_root --purge cavernwright cavernwright-data || { cat "$work/dpkg.txt"; fail "dpkg could not remove both"; }
list_root
left=$(comm -13 "$work/before.txt" "$work/left.txt")
[ -z "$left" ] || fail "left behind after removing both: $left"
echo "dpkg refused the program alone, installed both and removed every file again"
