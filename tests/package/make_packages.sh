#!/usr/bin/env bash
# Builds the source package and the binary packages once, with dpkg-buildpackage, for the
# package tests that read them: the packages, the source package, the .changes and the
# .buildinfo land in the given directory. Without the tests (nocheck: they are these tests),
# under a packager's strict umask, which must not close the packages' folders to the players,
# in a fixed locale and time zone (the other build of the reproducibility test changes them).
# Usage: make_packages.sh <source dir> <output dir>
set -euo pipefail
source_dir=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
umask 027
export LC_ALL=C.UTF-8 TZ=UTC
# Whatever the caller's environment says, the packages are dated by debian/changelog.
unset SOURCE_DATE_EPOCH CMAKE_CXX_COMPILER_LAUNCHER DESTDIR
DEB_BUILD_OPTIONS="nocheck parallel=2" \
    "$source_dir/scripts/build-packages.sh" "$source_dir" "$out" -us -uc >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log"
    echo "FAIL: dpkg-buildpackage failed; its log: $out/build.log"
    exit 1
}
# The copy of the tree the packages were built in is no longer needed: the source package
# holds the same files.
rm -rf "$out/cavernwright"
ls -l "$out"
