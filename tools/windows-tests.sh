#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows program played under Wine in virtual displays (tools/windows.sh test calls this):
#   tools/windows-tests.sh BUILD_FOLDER PROGRAM_FOLDER INSTALLER FILE_PROBE
# BUILD_FOLDER is a Linux build configured with -DNEWCOMER_WINDOWS_TESTS=ON, its player_tests and
# windows_tests built; PROGRAM_FOLDER the zip's folder (newcomer.exe, its DLLs and text files);
# INSTALLER the NSIS installer; FILE_PROBE the Windows build's newcomer_file_errors_probe.exe.
#
# A fresh Wine prefix is made for the run under the build folder (Wine here is 64-bit only);
# every program a test starts gets a linked copy of it, and a window manager on its display
# (tests/support/wine_program.h).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
program_folder=$(realpath "$2")
installer=$(realpath "$3")
file_probe=$(realpath "$4")
jobs=$(nproc)

prefix=$build/wine-template
rm -rf "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
# No display for the set-up: it opens no window.
env -u DISPLAY wineboot --init >/dev/null 2>&1
wineserver -w
unset WINEPREFIX

export NEWCOMER_WINE_PREFIX=$prefix
export NEWCOMER_WINDOWS_INSTALLER=$installer NEWCOMER_WINDOWS_FILE_PROBE=$file_probe
# The whole-program tests, on the Windows program, but those labelled (tests/CMakeLists.txt):
# linux_only, what only the Linux program has or says (the display check, the window's X class,
# the files a Linux probe build lists, speech through speech-dispatcher, sdl12-compat) and the
# tests that start the Linux program without the harness or name Linux's folders (the command
# line's, the bad settings files': the Windows tests below have their own); not_under_wine,
# Ctrl+Break, which xdotool's key reaches Wine's program as Ctrl+Num Lock (on Windows SDL reports
# it as Ctrl+Scroll Lock, which the Ctrl+Scroll Lock way out plays); harness_only, the harness's
# own test of its displays.
NEWCOMER_TEST_PROGRAM=$program_folder/newcomer.exe \
    ctest --test-dir "$build" --output-on-failure -j"$((2 * jobs))" -L player \
    -LE "linux_only|not_under_wine|harness_only"
# What only Windows has.
NEWCOMER_TEST_PROGRAM=$program_folder/newcomer.exe \
    ctest --test-dir "$build" --output-on-failure -j"$((2 * jobs))" -L windows
