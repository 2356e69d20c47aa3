#!/usr/bin/env bash
# Writes the template of the game's translations from its sources: every text the game passes to
# Language::tr or marks with Language::trLater, with the comments "TRANSLATORS:" above it. The
# texts are the game's own Portuguese, which is also every catalogue's message id.
# Usage: po/make-template.sh [output]   (po/cavernwright.pot by default)
# After it, `msgmerge --update po/<code>.po po/cavernwright.pot` brings each translation up to
# date; the build compiles them and the test translations.every_text_translated checks them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
output=$(readlink -f "${1:-$root/po/cavernwright.pot}")
version=$(sed -n 's/^project(Cavernwright VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cd "$root"
# Paths relative to the tree, in one order on every machine; the non-ASCII texts are meant
# (the game's Portuguese carries its accents), so xgettext's warning about them is left out.
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort |
    xgettext --files-from=- --from-code=UTF-8 --language=C++ --keyword= --keyword=tr \
        --keyword=trLater --add-comments=TRANSLATORS: --package-name=Cavernwright \
        --package-version="$version" --copyright-holder="The Cavernwright developers" \
        --msgid-bugs-address=developers@cavernwright.invalid --output="$output" 2>&1 |
    { grep -v -e 'contains non-ASCII characters' -e 'problems to translators' \
          -e 'different from yours' -e 'pure ASCII msgid' -e '^ *[^ :]*$' || true; } >&2
test -s "$output"
# Undated, so that the same sources make the same template, and no date reaches a catalogue
# that Debian's build would rewrite (dh_strip_nondeterminism moves a catalogue's dates later
# than debian/changelog's last entry back to it).
sed -i '/^"POT-Creation-Date: /d' "$output"
