#!/usr/bin/env bash
# The translations keep up with the game: every text the sources ask for (Language::tr and
# trLater, as xgettext finds them today) is in each language's catalogue, translated, neither
# empty nor fuzzy; no catalogue keeps a text the game no longer asks for; each passes
# msgfmt --check; the template in po/ names the texts the sources name; and no catalogue is
# dated after the last entry of debian/changelog, since Debian's build would rewrite such a
# date (dh_strip_nondeterminism), and the data package would no longer hold the build's tree.
# Usage: check_catalogues.sh <source dir> <language code>...
set -uo pipefail
source=$1
shift
work=$(mktemp -d /tmp/cw-translations.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail()
{
    echo "FAIL: $*"
    sed 's/^/    /' "$work/said.txt"
    failures=$((failures + 1))
}

"$source/po/make-template.sh" "$work/sources.pot" || { echo "FAIL: xgettext failed"; exit 1; }
texts=$(grep -c '^msgid ' "$work/sources.pot")
# The header's empty id is one of them; a game without texts would mean xgettext found nothing.
[ "$texts" -gt 20 ] || { echo "FAIL: xgettext found only $texts texts in the sources"; exit 1; }
echo "the sources ask for $((texts - 1)) texts"

template=$source/po/cavernwright.pot
msgcmp --use-untranslated "$template" "$work/sources.pot" >"$work/said.txt" 2>&1 ||
    fail "po/cavernwright.pot lacks texts of the sources: run po/make-template.sh"
msgcmp --use-untranslated "$work/sources.pot" "$template" >"$work/said.txt" 2>&1 ||
    fail "po/cavernwright.pot keeps texts the sources no longer ask for: run po/make-template.sh"

released=$(date -u -d "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Date)" +%s)
for code in "$@"; do
    po=$source/po/$code.po
    grep -q '^"POT-Creation-Date: ' "$po" && : >"$work/said.txt" &&
        fail "po/$code.po carries the template's date: run po/make-template.sh, then msgmerge"
    revised=$(sed -n 's/^"PO-Revision-Date: \(.*\)\\n"$/\1/p' "$po")
    if [ -z "$revised" ] || ! revised=$(date -u -d "$revised" +%s 2>"$work/said.txt"); then
        fail "po/$code.po has no PO-Revision-Date that reads as a date"
    elif [ "$revised" -gt "$released" ]; then
        : >"$work/said.txt"
        fail "po/$code.po is dated after debian/changelog's last entry"
    fi
    msgcmp "$po" "$work/sources.pot" >"$work/said.txt" 2>&1 ||
        fail "po/$code.po lacks a translation the game asks for"
    msgcmp --use-untranslated "$work/sources.pot" "$po" >"$work/said.txt" 2>&1 ||
        fail "po/$code.po keeps texts the game no longer asks for"
    msgfmt --check --output-file=/dev/null "$po" >"$work/said.txt" 2>&1 ||
        fail "po/$code.po does not pass msgfmt --check"
    echo "po/$code.po: $(msgfmt --statistics --output-file=/dev/null "$po" 2>&1)"
done
[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "every text the game asks for is translated into: $*"
