#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Checks that every source file of the repository (C++, scripts, CMake files, the sanitizer and
# fuzzer lists, the page's and the browser tests' JavaScript, HTML and CSS) names its licence in an SPDX line among its first three lines: GPL-2.0-or-later,
# or GPL-2.0-only for the glyph tables generated from console-data's fonts.
# Usage: tools/check-licence-headers.sh   (from anywhere; lists the files that lack one)
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files)
else  # an unpacked source tree without its history
    mapfile -t files < <(find . -path ./build -prune -o -path ./out -prune -o -type f -print |
        sed 's|^\./||')
fi

missing=0
checked=0
for file in "${files[@]}"; do
    case $file in
    tests/fuzz/corpus/* | tests/fuzz/regressions/*) continue ;;
    *.cpp | *.h | *.py | *.sh | *.cmake | *.supp | *.dict | CMakeLists.txt | */CMakeLists.txt | .ci/run) ;;
    *.js | *.mjs | *.html | *.css) ;;
    *) continue ;;
    esac
    [[ -f $file ]] || continue
    checked=$((checked + 1))
    if ! head -n 3 "$file" | grep -Eq 'SPDX-License-Identifier: GPL-2\.0-(or-later|only)( \*/| -->)?$'; then
        echo "no SPDX licence line in the first three lines: $file"
        missing=$((missing + 1))
    fi
done
echo "$checked files checked, $missing without a licence line"
((missing == 0))
