#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks how the game is installed and packaged, from a release build:
#   1. `cmake --install` into a scratch prefix: the program with 9.TXT and 9.STY in
#      lib/newcomer, the bin/newcomer link, the desktop entry (validated) and the icon;
#   2. the Debian package CPack makes: its metadata (the libraries it depends on) and its files;
#   3. the game unpacked from the package (dpkg -x) and started through its bin/newcomer link
#      in a real window under Xvfb: the title screen, the text files found, the closing prompt,
#      status 0 (the whole-program tests, pointed at it by NEWCOMER_TEST_PROGRAM).
# Usage: tools/check-package.sh [release build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
    echo "check-package: $*" >&2
    exit 1
}

# The files of an installed game below `root` (a prefix).
check_tree() {
    local root=$1 file
    for file in lib/newcomer/newcomer lib/newcomer/9.TXT lib/newcomer/9.STY \
        share/applications/newcomer.desktop share/pixmaps/newcomer.xpm; do
        [[ -f "$root/$file" ]] || fail "$file missing below $root"
    done
    [[ -x "$root/lib/newcomer/newcomer" ]] || fail "lib/newcomer/newcomer is not executable"
    [[ -L "$root/bin/newcomer" && "$(readlink "$root/bin/newcomer")" == ../lib/newcomer/newcomer ]] ||
        fail "bin/newcomer is not a link to ../lib/newcomer/newcomer"
    cmp -s "$root/lib/newcomer/9.TXT" data/9.TXT || fail "9.TXT differs from data/9.TXT"
    cmp -s "$root/lib/newcomer/9.STY" data/9.STY || fail "9.STY differs from data/9.STY"
    desktop-file-validate "$root/share/applications/newcomer.desktop" ||
        fail "the desktop entry does not validate"
    head -n 1 "$root/share/pixmaps/newcomer.xpm" | grep -q '/\* XPM \*/' || fail "the icon is no XPM"
}

echo "--- cmake --install"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_tree "$scratch/prefix"

echo "--- Debian package"
rm -f "$build"/newcomer_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/newcomer_*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "CPack made no single package"
deb=${debs[0]}
dpkg-deb -I "$deb"
[[ "$(dpkg-deb -f "$deb" Package)" == newcomer ]] || fail "the package is not called newcomer"
[[ "$(dpkg-deb -f "$deb" Architecture)" == "$(dpkg --print-architecture)" ]] ||
    fail "the package is not built for $(dpkg --print-architecture)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libsdl1.2debian libsdl-mixer1.2; do
    tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$library" ||
        fail "Depends lacks $library: $depends"
done
dpkg -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr"
file "$scratch/root/usr/lib/newcomer/newcomer" | grep -q ', stripped' ||
    fail "the packaged program is not stripped"

echo "--- The game from the package, in a window"
NEWCOMER_TEST_PROGRAM="$scratch/root/usr/bin/newcomer" "$build/tests/player_tests" \
    --gtest_filter='ProgramStart.FromAnotherFolder*:Program/WaysOut.EndWithStatusZero/CloseAtTitleScreen'
echo "check-package: all good"
