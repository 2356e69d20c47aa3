#!/usr/bin/env bash
# One commit built and packaged twice gives the same two packages, byte for byte, as Debian's
# reproducible builds ask: the second build lies at another path, of another length, is built
# under another umask, later, and its asset tree is dated a day ahead. Only the game and its
# assets are built, without a compiler cache, as a fresh machine would build them. Both are
# packaged as `make package` packages them, under umask 022: CPack gives the members of a
# package's archive the modes its own files get.
# On a difference, names the first file inside the packages that differs.
# Usage: check_reproducible.sh <source dir>
set -uo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/cw-reproducible.XXXXXX")
# Kept when the packages differ, for a closer look.
trap '[ "$failures" -eq 0 ] && rm -rf "$work"' EXIT
first=$work/first
second=$work/elsewhere/a/second/build
failures=0
fail()
{
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The packages are dated by the source, not by whoever builds them; no compiler cache.
build_and_package()
{
    local dir=$1
    env -u SOURCE_DATE_EPOCH -u CMAKE_CXX_COMPILER_LAUNCHER -u DESTDIR \
        cmake -S "$source_dir" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir.log" 2>&1 &&
        env -u CMAKE_CXX_COMPILER_LAUNCHER cmake --build "$dir" -j2 >>"$dir.log" 2>&1 || {
        tail -n 30 "$dir.log"
        return 1
    }
    # A later date for every file of the second asset tree, as if built on another day.
    [ -n "${2:-}" ] && find "$dir/resources" -exec touch -h -d "$2" {} +
    (umask 022 && env -u SOURCE_DATE_EPOCH -u DESTDIR \
        cpack -G DEB -B "$dir/packages" --config "$dir/CPackConfig.cmake" >>"$dir.log" 2>&1) || {
        tail -n 30 "$dir.log"
        return 1
    }
}

echo "- build and package in $first"
mkdir -p "$first" "$second"
build_and_package "$first" || { echo "FAIL: the first build failed"; exit 1; }
echo "- build and package in $second, under umask 027, with the assets dated tomorrow"
(umask 027 && build_and_package "$second" tomorrow) || { echo "FAIL: the second build failed"; exit 1; }

# Not a comparison of two equal trees: their pictures carry different dates.
title=resources/sprites/ui/spr_title.png
[ "$(stat -c %Y "$second/$title")" -gt "$(stat -c %Y "$first/$title")" ] ||
    fail "the second build's files are not dated later than the first's"

# Lists an archive member's entries with their modes, owners, sizes, dates and link targets.
list_entries()
{
    tar -tvf "$1" --full-time
}

# Names the first thing inside two differing packages that differs: a member of the ar archive,
# an entry of a tarball (its metadata or its bytes), or, all these equal, the headers.
first_difference()
{
    local a=$1 b=$2 where=$work/difference
    rm -rf "$where" && mkdir -p "$where/a" "$where/b"
    (cd "$where/a" && ar x "$a") && (cd "$where/b" && ar x "$b") || { echo "not ar archives"; return; }
    local members
    members=$(ar t "$a")
    [ "$members" = "$(ar t "$b")" ] || { echo "the members: $(ar t "$a" | tr '\n' ' ')/ $(ar t "$b" | tr '\n' ' ')"; return; }
    local member
    for member in $members; do
        cmp -s "$where/a/$member" "$where/b/$member" && continue
        case $member in
        *.tar*) ;;
        *) echo "$member"; return ;;
        esac
        local lines
        lines=$(diff <(list_entries "$where/a/$member") <(list_entries "$where/b/$member"))
        if [ -n "$lines" ]; then
            echo "$member: the entry listed as \"$(grep -m1 '^<' <<<"$lines" | cut -c3-)\"" \
                "in the first and as \"$(grep -m1 '^>' <<<"$lines" | cut -c3-)\" in the second"
            return
        fi
        mkdir "$where/a/${member}.d" "$where/b/${member}.d"
        tar -xf "$where/a/$member" -C "$where/a/${member}.d"
        tar -xf "$where/b/$member" -C "$where/b/${member}.d"
        local entry
        while read -r entry; do
            [ -f "$where/a/${member}.d/$entry" ] && [ ! -L "$where/a/${member}.d/$entry" ] || continue
            cmp -s "$where/a/${member}.d/$entry" "$where/b/${member}.d/$entry" && continue
            echo "$member: the contents of $entry"
            # A list of files (md5sums) names the files that differ.
            case $(file -b "$where/a/${member}.d/$entry") in
            *text*) diff "$where/a/${member}.d/$entry" "$where/b/${member}.d/$entry" | head -n 8 ;;
            esac
            return
        done < <(tar -tf "$where/a/$member")
        echo "$member: its compressed bytes (the entries are equal)"
        return
    done
    echo "the ar headers of the members"
}

echo "- compare"
printf '%-64s  %-64s  %s\n' "sha256 of the first build" "sha256 of the second build" package
for name in cavernwright_ cavernwright-data_; do
    a=("$first/packages/$name"*.deb) b=("$second/packages/$name"*.deb)
    if [ ${#a[@]} -ne 1 ] || [ ! -f "${a[0]}" ] || [ ${#b[@]} -ne 1 ] || [ ! -f "${b[0]}" ]; then
        fail "not one ${name%_} package in each build: ${a[*]} / ${b[*]}"
        continue
    fi
    [ "$(basename "${a[0]}")" = "$(basename "${b[0]}")" ] ||
        fail "the packages are named $(basename "${a[0]}") and $(basename "${b[0]}")"
    printf '%-64s  %-64s  %s\n' "$(sha256sum <"${a[0]}" | cut -d' ' -f1)" \
        "$(sha256sum <"${b[0]}" | cut -d' ' -f1)" "$(basename "${a[0]}")"
    cmp -s "${a[0]}" "${b[0]}" ||
        fail "$(basename "${a[0]}") differs between the builds, first in: $(first_difference "${a[0]}" "${b[0]}")"
done
[ $failures -eq 0 ] || { echo "$failures failures; both builds kept in $work"; exit 1; }
echo "two builds of one source gave the same packages, byte for byte"
