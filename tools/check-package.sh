#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks how the game is installed and packaged, from a release build:
#   1. `cmake --install` into a scratch prefix: the program with 9.TXT and 9.STY in
#      lib/games/newcomer, the games/newcomer link, the desktop entry (desktop-file-validate),
#      the AppStream metadata (appstreamcli validate), the manual page (rendered by man, with no
#      warning), the icons (the XPM and the PNGs of 48 to 512 pixels), the copyright file and
#      the changelog;
#   2. the Debian package CPack makes: its metadata (section, description, the libraries it
#      depends on), its files, and lintian, which must report no error and no warning;
#   3. the game unpacked from the package (dpkg -x) and started through its games/newcomer link
#      in a real window under Xvfb: the title screen, the text files found, the closing prompt,
#      status 0, the window's class (the whole-program tests, pointed at it by
#      NEWCOMER_TEST_PROGRAM).
# Usage: tools/check-package.sh [release build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

metainfo=example.c_seed_a5ba2bf0.newcomer.metainfo.xml
home=lib/games/newcomer

fail() {
    echo "check-package: $*" >&2
    exit 1
}

# The manual page, rendered as a reader sees it: text with its sections, and no warning.
check_manual() {
    local page=$1 text warnings
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >"$scratch/manual.txt") ||
        fail "man could not render $page: $warnings"
    [[ -z "$warnings" ]] || fail "man warns about $page: $warnings"
    text=$(cat "$scratch/manual.txt")
    for heading in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS"; do
        grep -q "^$heading" <<<"$text" || fail "the manual page has no $heading section"
    done
}

# The files of an installed game below `root` (a prefix).
check_tree() {
    local root=$1 file
    for file in $home/newcomer $home/9.TXT $home/9.STY share/applications/newcomer.desktop \
        share/metainfo/$metainfo share/pixmaps/newcomer.xpm share/man/man6/newcomer.6.gz \
        share/doc/newcomer/copyright share/doc/newcomer/changelog.gz; do
        [[ -f "$root/$file" ]] || fail "$file missing below $root"
    done
    [[ -x "$root/$home/newcomer" ]] || fail "$home/newcomer is not executable"
    [[ -L "$root/games/newcomer" && "$(readlink "$root/games/newcomer")" == ../$home/newcomer ]] ||
        fail "games/newcomer is not a link to ../$home/newcomer"
    cmp -s "$root/$home/9.TXT" data/9.TXT || fail "9.TXT differs from data/9.TXT"
    cmp -s "$root/$home/9.STY" data/9.STY || fail "9.STY differs from data/9.STY"
    desktop-file-validate "$root/share/applications/newcomer.desktop" ||
        fail "the desktop entry does not validate"
    appstreamcli validate --no-net "$root/share/metainfo/$metainfo" ||
        fail "the AppStream metadata does not validate"
    check_manual "$root/share/man/man6/newcomer.6.gz"
    head -n 1 "$root/share/pixmaps/newcomer.xpm" | grep -q '/\* XPM \*/' || fail "the icon is no XPM"
    local size
    for size in 48 64 128 256 512; do
        file="share/icons/hicolor/${size}x${size}/apps/newcomer.png"
        [[ -f "$root/$file" ]] || fail "$file missing below $root"
        file -b "$root/$file" | grep -q "^PNG image data, $size x $size," ||
            fail "$file is not a PNG of $size x $size pixels"
    done
    # The class the desktop entry expects is the one the program gives its window (a
    # whole-program test checks the program's side).
    grep -qx 'StartupWMClass=newcomer' "$root/share/applications/newcomer.desktop" ||
        fail "the desktop entry does not name the window's class newcomer"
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
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == newcomer ]] || fail "the package is not called newcomer"
[[ "$(field Section)" == games ]] || fail "the package is not in section games"
[[ "$(field Architecture)" == "$(dpkg --print-architecture)" ]] ||
    fail "the package is not built for $(dpkg --print-architecture)"
depends=$(field Depends)
for library in libc6 libstdc++6 libsdl1.2debian libsdl-mixer1.2 libncursesw6; do
    tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$library" ||
        fail "Depends lacks $library: $depends"
done
dpkg-deb -x "$deb" "$scratch/root"
check_tree "$scratch/root/usr"
file -L "$scratch/root/usr/games/newcomer" | grep -q ', stripped' ||
    fail "the packaged program is not stripped"
changelog_version=$(zcat "$scratch/root/usr/share/doc/newcomer/changelog.gz" | head -n 1 |
    sed -n 's/^newcomer (\([^)]*\)).*/\1/p')
[[ "$changelog_version" == "$(field Version)" ]] ||
    fail "the changelog's last entry is version '$changelog_version', the package $(field Version)"
grep -q "version=\"$(field Version)\"" "$scratch/root/usr/share/metainfo/$metainfo" ||
    fail "the AppStream metadata has no release $(field Version)"

echo "--- lintian"
# Errors and warnings fail; the informational tags are shown for the record.
lintian --display-info --fail-on error,warning "$deb" ||
    fail "lintian reports an error or a warning"

echo "--- The game from the package, in a window"
NEWCOMER_TEST_PROGRAM="$scratch/root/usr/games/newcomer" "$build/tests/player_tests" \
    --gtest_filter='ProgramStart.FromAnotherFolder*:Program/WaysOut.EndWithStatusZero/CloseAtTitleScreen:Program/WindowClass.*'
echo "check-package: all good"
