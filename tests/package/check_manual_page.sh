#!/usr/bin/env bash
# The manual page formats without a single warning from man and groff, and documents what a
# player needs: the keys, the data it reads, both console messages, the exit statuses and the
# version.
# Usage: check_manual_page.sh <page> <version>
set -uo pipefail
page=$1 version=$2
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
status=$?
[ $status -eq 0 ] || { echo "man failed with status $status: $warnings"; exit 1; }
[ -z "$warnings" ] || { echo "man reports: $warnings"; exit 1; }

text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
missing=0
for expected in "NAME" "SYNOPSIS" "KEYS" "FILES" "DIAGNOSTICS" "EXIT STATUS" \
    "Erro ao carregar a fonte" "Erro ao carregar musica!" "W or Z, A or Q, S, D" "Return" "F11" "--scale" "settings.txt" \
    "share/cavernwright/resources/" "../resources/" "Cavernwright $version"; do
    if ! grep -qF -- "$expected" <<<"$text"; then
        echo "the manual page lacks \"$expected\""
        missing=1
    fi
done
[ $missing -eq 0 ] || exit 1
echo "the manual page formats cleanly and says what it must"
