#!/usr/bin/env bash
# The Debian package: its name, control fields and dependencies, Debian's layout, the font
# taken from fonts-atarismall rather than copied, both notices in the copyright file, and the
# icons at their sizes.
# Usage: check_deb.sh <directory holding the package> <version> <directory of xcontrol>
set -uo pipefail
dir=$1 version=$2 xcontrol=$3/xcontrol
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

deb=$dir/cavernwright_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb (found: $(ls "$dir"))"; exit 1; }
dpkg-deb --info "$deb"

field()
{
    dpkg-deb --field "$deb" "$1"
}
[ "$(field Package)" = cavernwright ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
depends=$(field Depends)
# The names alone, one a line, without versions.
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*)//; s/ //g')
# fonts-atarismall by name; the rest as dpkg-shlibdeps finds them in the program.
for package in fonts-atarismall libc6 libstdc++6 libsfml-graphics2.5 libsfml-window2.5 \
    libsfml-system2.5 libsfml-audio2.5; do
    grep -qxF -- "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done

dpkg-deb -x "$deb" "$work/root"
root=$work/root
for file in usr/games/cavernwright usr/libexec/cavernwright/cavernwright \
    usr/share/applications/io.github.cavernwright.Cavernwright.desktop \
    usr/share/metainfo/io.github.cavernwright.Cavernwright.metainfo.xml \
    usr/share/man/man6/cavernwright.6.gz usr/share/doc/cavernwright/copyright \
    usr/share/doc/cavernwright/changelog.gz usr/share/cavernwright/resources/sprites/ui/spr_title.png \
    usr/share/cavernwright/resources/icons/64x64.png; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
[ -e "$root/usr/bin" ] && fail "a game's command belongs in /usr/games, not /usr/bin"

font=$root/usr/share/cavernwright/resources/font/uiFont.ttf
if [ -L "$font" ]; then
    target=$(readlink -m "$font")
    [ "$target" = "$root/usr/share/fonts/truetype/fonts-atarismall/AtariSmall.ttf" ] ||
        fail "the font links to $(readlink "$font")"
    case $(readlink "$font") in /*) fail "the font's link is absolute" ;; esac
else
    fail "the game's font is not a link to the font package's file"
fi
copies=$(find "$root" -type f \( -iname '*.ttf' -o -iname '*.otf' \) | sed "s|^$root||")
[ -z "$copies" ] || fail "the package carries font files: $copies"

copyright=$root/usr/share/doc/cavernwright/copyright
for notice in "Permission is granted to anyone to use this software for any purpose" \
    "3. This notice may not be removed or altered from any source distribution." \
    "1999 Thomas A. Fine" \
    "non-commercial use is herby granted, provided this notice"; do
    grep -qF -- "$notice" "$copyright" || fail "the copyright file lacks \"$notice\""
done

for size in 16 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/io.github.cavernwright.Cavernwright.png
    [ -f "$icon" ] || { fail "no ${size}x${size} icon"; continue; }
    shown=$("$xcontrol" picture-size "$icon")
    [ "$shown" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $shown"
done
grep -q "<release version=\"$version\"" \
    "$root/usr/share/metainfo/io.github.cavernwright.Cavernwright.metainfo.xml" ||
    fail "the metadata has no release $version"

dpkg-deb --contents "$deb"
[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "the package is laid out as Debian expects"
