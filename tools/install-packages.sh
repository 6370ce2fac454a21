#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian 12 packages the game needs that are missing, so a second run needs no
# network. Only installing needs root: with nothing missing anyone may run it; run by a user
# with something missing, it installs through sudo where sudo lets the user, and otherwise names
# the command to run as root and fails, so that the build and the game can go on as the user.
#
# Usage: tools/install-packages.sh [play|web|windows|all]
#   play  what building and playing the game needs: the compiler, CMake, SDL 1.2 and SDL_mixer
#         (and Python, which draws the desktop's icons)
#   web   that and what building and serving the browser build needs (tools/web.sh):
#         Emscripten with its SDL layer
#   windows  what the Windows build needs (tools/windows.sh): mingw-w64's GCC, the tools that
#         unpack SDL's source packages, NSIS and zip; and Wine, which plays it
#   all   (the default) all of that and what the tests, the benchmarks, the demo and the package
#         checks need, the browser tests' Chromium, npm and JSON library among them, and the
#         screen reader tests' Orca and Firefox
set -euo pipefail

play=(build-essential cmake pkg-config libsdl1.2-dev libsdl-mixer1.2-dev libspeechd-dev libncurses-dev
      python3)
tests=(
    clang libclang-rt-14-dev libsdl1.2-compat
    libgtest-dev libbenchmark-dev libx11-dev libxtst-dev libxfixes-dev
    xvfb xdotool x11-apps x11-utils imagemagick sox evilwm
    file dpkg-dev desktop-file-utils python3
    lintian appstream man-db console-data clang-format tmux
)

# The Windows build (64-bit only: the installer and the program are amd64) and Wine to play it.
windows=(cmake make python3 g++-mingw-w64-x86-64-posix dpkg-dev patch nsis zip wine wine64)

# The browser build, and the browser tests' Chromium, node with npm (for puppeteer-core; some
# builds of nodejs bring npm themselves) and the JSON library their driver is read with; and for
# the page read by a screen reader: Orca, the accessibility bus (AT-SPI), a session bus of the
# tests' own, and Firefox ESR beside Chromium.
web=(emscripten python3)
web_tests=(chromium nodejs nlohmann-json3-dev orca at-spi2-core dbus-daemon firefox-esr)
command -v npm >/dev/null || web_tests+=(npm)

case ${1:-all} in
play) packages=("${play[@]}") ;;
web) packages=("${play[@]}" "${web[@]}") ;;
windows) packages=("${windows[@]}") ;;
all) packages=("${play[@]}" "${tests[@]}" "${web[@]}" "${web_tests[@]}" "${windows[@]}") ;;
*)
    echo "usage: $0 [play|web|windows|all]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
((${#missing[@]})) || exit 0
install=(apt-get install -y --no-install-recommends "${missing[@]}")
if ((EUID == 0)); then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    "${install[@]}"
    exit 0
fi
echo "$0: missing Debian packages: ${missing[*]}; installing them needs root," \
    "building and playing do not" >&2
if command -v sudo >/dev/null; then
    echo "$0: installing them through sudo" >&2
    sudo apt-get update && sudo "${install[@]}" && exit 0
fi
echo "$0: as root, run:  apt-get update && ${install[*]}" >&2
echo "$0: then run again, as yourself, what you started" >&2
exit 1
