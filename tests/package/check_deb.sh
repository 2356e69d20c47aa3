#!/usr/bin/env bash
# The two Debian packages: cavernwright (the program, its launcher, desktop entry, metadata and
# manual page, built for this architecture) and cavernwright-data (the whole asset tree and the
# icons, for every architecture). Their names and control fields, the program's dependency on
# the data of its own version, Debian's layout, modes open to all, no file in both, the whole
# asset tree of the build in the data, the font taken from fonts-atarismall rather than copied, both notices in
# each copyright file, the icons at their sizes, and the program stripped of the compiler's
# notes.
# Usage: check_deb.sh <directory holding the packages> <version> <the build's asset tree>
#        <directory of xcontrol>
set -uo pipefail
dir=$1 version=$2 resources=$3 xcontrol=$4/xcontrol
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

game=$dir/cavernwright_${version}_$(dpkg --print-architecture).deb
data=$dir/cavernwright-data_${version}_all.deb
for deb in "$game" "$data"; do
    [ -f "$deb" ] || { echo "FAIL: no $deb (found: $(ls "$dir"))"; exit 1; }
    dpkg-deb --info "$deb"
done

field()
{
    dpkg-deb --field "$1" "$2"
}
# The names in a package's Depends, one a line, without versions.
depends_names()
{
    field "$1" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g'
}

for deb in "$game" "$data"; do
    [ "$(field "$deb" Version)" = "$version" ] || fail "$deb: Version is $(field "$deb" Version)"
    [ "$(field "$deb" Section)" = games ] || fail "$deb: Section is $(field "$deb" Section)"
    # dpkg leaves the field out of a package named after its source.
    source=$(field "$deb" Source)
    [ "${source:-$(field "$deb" Package)}" = cavernwright ] || fail "$deb: Source is $source"
done
[ "$(field "$game" Package)" = cavernwright ] || fail "Package is $(field "$game" Package)"
[ "$(field "$data" Package)" = cavernwright-data ] || fail "Package is $(field "$data" Package)"
[ "$(field "$game" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "the program's package is for $(field "$game" Architecture)"
[ "$(field "$data" Architecture)" = all ] || fail "the data's package is for $(field "$data" Architecture)"

# The program takes its data at exactly its own version, and the libraries as dpkg-shlibdeps
# finds them in the program; the data takes the font.
field "$game" Depends | tr ',' '\n' | sed 's/^ *//' | grep -qxF "cavernwright-data (= $version)" ||
    fail "the program does not depend on cavernwright-data (= $version): $(field "$game" Depends)"
for package in libc6 libstdc++6 libsfml-graphics2.5 libsfml-window2.5 libsfml-system2.5 \
    libsfml-audio2.5; do
    depends_names "$game" | grep -qxF -- "$package" ||
        fail "the program's Depends lacks $package: $(field "$game" Depends)"
done
[ "$(depends_names "$data")" = fonts-atarismall ] ||
    fail "the data's Depends is not fonts-atarismall alone: $(field "$data" Depends)"

# Open to all and owned by root, whatever the umask of whoever made the packages; only the
# launcher and the program run.
for deb in "$game" "$data"; do
    dpkg-deb --contents "$deb" | while read -r mode owner _ _ _ path _; do
        case $mode:$path in
        drwxr-xr-x:* | lrwxrwxrwx:* | -rw-r--r--:*) ;;
        -rwxr-xr-x:./usr/games/cavernwright | -rwxr-xr-x:./usr/libexec/cavernwright/cavernwright) ;;
        *) echo "$(basename "$deb"): $path has mode $mode" ;;
        esac
        [ "$owner" = root/root ] || echo "$(basename "$deb"): $path belongs to $owner"
    done
done >"$work/modes.txt"
[ -s "$work/modes.txt" ] && fail "modes and owners: $(tr "\n" ";" <"$work/modes.txt")"

dpkg-deb -x "$game" "$work/game"
dpkg-deb -x "$data" "$work/data"
# Each file and link of a root, relative to it.
files_of()
{
    (cd "$1" && find . ! -type d | sed 's|^\./||' | sort)
}
files_of "$work/game" >"$work/game.txt"
files_of "$work/data" >"$work/data.txt"
both=$(comm -12 "$work/game.txt" "$work/data.txt")
[ -z "$both" ] || fail "files in both packages: $both"

for file in usr/games/cavernwright usr/libexec/cavernwright/cavernwright \
    usr/share/applications/io.github.cavernwright.Cavernwright.desktop \
    usr/share/metainfo/io.github.cavernwright.Cavernwright.metainfo.xml \
    usr/share/man/man6/cavernwright.6.gz usr/share/doc/cavernwright/copyright \
    usr/share/doc/cavernwright/changelog.gz; do
    [ -f "$work/game/$file" ] || fail "the program's package lacks /$file"
done
[ -e "$work/game/usr/bin" ] && fail "a game's command belongs in /usr/games, not /usr/bin"
grep -E '^usr/share/(cavernwright|icons)/' "$work/game.txt" &&
    fail "the program's package carries data"

# Nothing but data under /usr/share, and no program, in the package for every architecture.
grep -v '^usr/share/' "$work/data.txt" && fail "the data's package has files outside /usr/share"
while read -r file; do
    [ -L "$work/data/$file" ] && continue
    case $(file -b "$work/data/$file") in
    ELF*) fail "the data's package carries a program: /$file" ;;
    esac
done <"$work/data.txt"
for file in usr/share/doc/cavernwright-data/copyright usr/share/doc/cavernwright-data/changelog.gz; do
    [ -f "$work/data/$file" ] || fail "the data's package lacks /$file"
done

# The whole asset tree of the build, byte for byte, whatever it holds; of the icons the tree
# keeps the window's, and the font is the font package's.
tree=usr/share/cavernwright/resources
(cd "$resources" && find . -type f | sed 's|^\./||' | sort) >"$work/built.txt"
[ -s "$work/built.txt" ] || fail "no asset tree in $resources"
while read -r file; do
    case $file in
    font/uiFont.ttf | font/AtariSmall-NOTICE.txt) continue ;;
    icons/64x64.png) ;;
    icons/*) continue ;;
    esac
    cmp -s "$resources/$file" "$work/data/$tree/$file" || fail "the data's /$tree/$file is not the build's"
done <"$work/built.txt"

font=$work/data/$tree/font/uiFont.ttf
if [ -L "$font" ]; then
    target=$(readlink -m "$font")
    [ "$target" = "$work/data/usr/share/fonts/truetype/fonts-atarismall/AtariSmall.ttf" ] ||
        fail "the font links to $(readlink "$font")"
    case $(readlink "$font") in /*) fail "the font's link is absolute" ;; esac
else
    fail "the game's font is not a link to the font package's file"
fi
copies=$(grep -iE '\.(ttf|otf)$' "$work/game.txt" "$work/data.txt" | grep -v ":$tree/font/uiFont.ttf$")
[ -z "$copies" ] || fail "the packages carry font files: $copies"

for copyright in "$work/game/usr/share/doc/cavernwright/copyright" \
    "$work/data/usr/share/doc/cavernwright-data/copyright"; do
    for notice in "Permission is granted to anyone to use this software for any purpose" \
        "3. This notice may not be removed or altered from any source distribution." \
        "1999 Thomas A. Fine" \
        "non-commercial use is herby granted, provided this notice"; do
        grep -qF -- "$notice" "$copyright" || fail "$copyright lacks \"$notice\""
    done
done

for size in 16 32 48 64 128 256; do
    icon=$work/data/usr/share/icons/hicolor/${size}x${size}/apps/io.github.cavernwright.Cavernwright.png
    [ -f "$icon" ] || { fail "no ${size}x${size} icon"; continue; }
    shown=$("$xcontrol" picture-size "$icon")
    [ "$shown" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $shown"
done
grep -q "<release version=\"$version\"" \
    "$work/game/usr/share/metainfo/io.github.cavernwright.Cavernwright.metainfo.xml" ||
    fail "the metadata has no release $version"

# Stripped as Debian strips programs: no symbols, no compiler's notes; the build id stays.
sections=$(readelf -SW "$work/game/usr/libexec/cavernwright/cavernwright")
for section in .comment .symtab .debug_info; do
    grep -qF " $section " <<<"$sections" && fail "the program keeps its $section section"
done
grep -qF " .note.gnu.build-id " <<<"$sections" || fail "the program has no build id"

dpkg-deb --contents "$game"
dpkg-deb --contents "$data"
[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "the packages are laid out as Debian expects"
