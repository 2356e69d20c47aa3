#!/usr/bin/env bash
# Installs, with apt, whatever the chosen targets need and the machine lacks.
# Usage: scripts/setup.sh game      the game and its asset generator
#        scripts/setup.sh package   the above, and what makes the Debian package
#        scripts/setup.sh test      all the above, and the tests, benchmarks and measurement tools
set -euo pipefail

# To build the game and its assets: the compiler, CMake, SFML and the font.
packages=(cmake make g++ libsfml-dev fonts-atarismall)
case "${1:-game}" in
package | test)
  packages+=(dpkg-dev file)           # CPack's dependency list: dpkg-shlibdeps, file
  ;;
esac
if [ "${1:-game}" = test ]; then
  packages+=(
    libgtest-dev libbenchmark-dev       # unit tests, benchmarks
    libx11-dev                          # xcontrol, which drives the game's window
    xvfb x11-utils libgl1-mesa-dri      # a virtual display with software OpenGL; xdpyinfo, xprop
    xdotool imagemagick sox valgrind    # keys, screenshots (import), recorded music, memcheck
    clang-format                        # the length of the game's core, as the project lays it out
    openbox                             # a light window manager, to see where the window opens
    desktop-file-utils appstream        # the desktop entry's and the metadata's validators
    lintian man-db groff-base           # the package's checker, the manual page's formatter
  )
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
