#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks that every C++ file of the repository is formatted as .clang-format says; lists the
# places that are not. Usage: tools/check-format.sh   (from anywhere)
#
# The files are formatted with clang-format 14, Debian 12's (package clang-format). Another
# version may format some constructs differently, so the check says which version it found when
# it is not 14; clang-format-14, where installed beside another default, is used first.
set -euo pipefail
cd "$(dirname "$0")/.."
expected_major=14
clang_format=clang-format
command -v clang-format-$expected_major >/dev/null && clang_format=clang-format-$expected_major
found=$("$clang_format" --version)
if [[ ! $found =~ version\ $expected_major\. ]]; then
    echo "check-format: expects clang-format $expected_major (Debian 12's), found: $found;" \
        "its formatting may differ from the repository's" >&2
fi
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
else  # an unpacked source tree without its history
    mapfile -t files < <(find . -path ./build -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print)
fi
"$clang_format" --dry-run --Werror "${files[@]}"
echo "check-format: ${#files[@]} files formatted (clang-format $expected_major expected)"
