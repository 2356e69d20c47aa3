#!/usr/bin/env bash
# The packages are reproducible as Debian checks them: the source package of one build
# (package.make_deb's, made in a fixed locale and time zone under umask 027) is unpacked
# elsewhere and built again with dpkg-buildpackage, varying what reprotest varies: the build
# path (another, longer one), the time (minutes later, the source files dated a day ahead,
# and another time zone), the umask (002), the locale (C), the home folder and the number of
# jobs. Every binary package of the second build, the debug symbols included, must be the same,
# byte for byte, as the first build's. On a difference, diffoscope names it.
# Usage: check_reproducible.sh <directory of the first build's results>
set -uo pipefail
first=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/cw-reproducible.XXXXXX")
failures=0
# Kept when the packages differ, for a closer look.
trap '[ "$failures" -eq 0 ] && rm -rf "$work"' EXIT
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

dsc=("$first"/cavernwright_*.dsc)
[ ${#dsc[@]} -eq 1 ] && [ -f "${dsc[0]}" ] || { echo "FAIL: not one source package in $first: $(ls "$first")"; exit 1; }
second=$work/elsewhere/at/a/much/longer/path
tree=$second/cavernwright-source
mkdir -p "$second" "$work/home"
echo "- unpack $(basename "${dsc[0]}") into $tree, its files dated tomorrow"
dpkg-source --no-check -x "${dsc[0]}" "$tree" >"$work/unpack.log" 2>&1 || { cat "$work/unpack.log"; echo "FAIL: cannot unpack"; exit 1; }
find "$tree" -exec touch -h -d tomorrow {} +

echo "- build it there under umask 002, locale C, time zone UTC+14, another home, one job less"
(
    cd "$tree" &&
        umask 002 &&
        env -u SOURCE_DATE_EPOCH -u CMAKE_CXX_COMPILER_LAUNCHER -u DESTDIR -u LANGUAGE \
            LC_ALL=C LANG=C TZ=XYZ-14 HOME="$work/home" \
            DEB_BUILD_OPTIONS="nocheck parallel=1" \
            dpkg-buildpackage -us -uc -b
) >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log"; echo "FAIL: the second build failed"; exit 1; }

echo "- compare"
printf '%-64s  %-64s  %s\n' "sha256 of the first build" "sha256 of the second build" package
compared=0
for a in "$first"/*.deb; do
    name=$(basename "$a")
    b=$second/$name
    [ -f "$b" ] || { fail "the second build made no $name (it made: $(cd "$second" && ls ./*.deb))"; continue; }
    printf '%-64s  %-64s  %s\n' "$(sha256sum <"$a" | cut -d' ' -f1)" "$(sha256sum <"$b" | cut -d' ' -f1)" "$name"
    compared=$((compared + 1))
    if ! cmp -s "$a" "$b"; then
        fail "$name differs between the builds; diffoscope says:"
        diffoscope --text - --no-progress "$a" "$b" | head -n 200
    fi
done
[ $compared -ge 2 ] || fail "only $compared packages compared"
[ "$(cd "$second" && ls ./*.deb | wc -l)" -eq $compared ] || fail "the second build made other packages: $(cd "$second" && ls ./*.deb)"
[ $failures -eq 0 ] || { echo "$failures failures; the second build is kept in $work"; exit 1; }
echo "two builds of one source package gave the same $compared packages, byte for byte"
