#!/usr/bin/env bash
# Builds the Debian packages of a source tree with dpkg-buildpackage, in a clean copy of the
# tree inside the output directory, so that neither the build nor its results land in the
# source tree or beside it: the packages, the .changes and the .buildinfo (and, for a build
# with the source, the source package) are left in the output directory.
# The copy holds the files git knows or would add (without the build directories), or, for a
# source without git history of its own, every file but the build directories.
# Usage: scripts/build-packages.sh <source dir> <output dir> [dpkg-buildpackage options]
# e.g.   DEB_BUILD_OPTIONS=nocheck scripts/build-packages.sh . build/packages -us -uc -b
set -euo pipefail
source_dir=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
shift 2
tree=$out/cavernwright
rm -rf "$tree"
mkdir "$tree"

if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$(realpath "$source_dir")" ]; then
    # Files deleted but not yet committed are listed too, and left out.
    git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
        (cd "$source_dir" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' copy) |
        (cd "$source_dir" && tar --null -T - -cf -) | tar -C "$tree" -xf -
else
    tar -C "$source_dir" --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . |
        tar -C "$tree" -xf -
fi

# Both processors, unless the caller says otherwise.
case " ${DEB_BUILD_OPTIONS:-} " in
*" parallel="*) ;;
*) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=$(nproc)" ;;
esac
cd "$tree"
dpkg-buildpackage "$@"
