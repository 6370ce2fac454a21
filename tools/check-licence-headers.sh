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

# One awk over every file, reading at most three lines of each (a process per file costs more
# than the reading).
selected=()
for file in "${files[@]}"; do
    case $file in
    tests/fuzz/corpus/* | tests/fuzz/regressions/*) continue ;;
    *.cpp | *.h | *.py | *.sh | *.cmake | *.supp | *.dict | CMakeLists.txt | */CMakeLists.txt | .ci/run) ;;
    *.js | *.mjs | *.html | *.css) ;;
    *) continue ;;
    esac
    # "./" keeps awk from taking a name with "=" in it for an assignment.
    [[ -f $file ]] && selected+=("./$file")
done

missing=$(awk '
    FNR <= 3 && /SPDX-License-Identifier: GPL-2\.0-(or-later|only)( \*\/| -->)?$/ { ok[FILENAME] = 1 }
    FNR >= 3 { nextfile }
    END {
        for (i = 1; i < ARGC; i++)
            if (!(ARGV[i] in ok)) print "no SPDX licence line in the first three lines: " substr(ARGV[i], 3)
    }' "${selected[@]}")
[[ -n $missing ]] && printf '%s\n' "$missing"
count=0
[[ -n $missing ]] && count=$(printf '%s\n' "$missing" | wc -l)
echo "${#selected[@]} files checked, $count without a licence line"
((count == 0))
