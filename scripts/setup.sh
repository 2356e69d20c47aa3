#!/usr/bin/env bash
# Installs, with apt, what the chosen targets need and the machine lacks. debian/control is the
# one list of the project's dependencies: its Build-Depends, read by apt-get build-dep.
# Usage: scripts/setup.sh game   the game, its assets and its packages (make run, make package):
#                                the Build-Depends under the nocheck profile, which leaves out
#                                what only the tests need
#        scripts/setup.sh test   everything make test builds and runs: all the Build-Depends
# Either way apt also installs build-essential (the compiler, make, dpkg-dev) and debhelper,
# whose compatibility level is read from its line in the Build-Depends and which builds the
# packages.
set -euo pipefail
cd "$(dirname "$0")/.."

profile=()
case "${1:-game}" in
game | package) profile=(-P nocheck) ;;
test) ;;
*)
    echo "usage: scripts/setup.sh game|test" >&2
    exit 2
    ;;
esac

# Nothing to install when every build dependency is there, as dpkg-checkbuilddeps (of
# dpkg-dev, present once the set-up has run) sees without apt or the network.
if command -v dpkg-checkbuilddeps >/dev/null &&
    dpkg-checkbuilddeps "${profile[@]}" debian/control 2>/dev/null; then
    exit 0
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing the build dependencies of debian/control${profile[*]:+ (${profile[*]})}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get build-dep -y -qq --no-install-recommends "${profile[@]}" ./
