// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/cursor_lines.h"

#include <algorithm>

namespace newcomer {

CursorLines cursor_lines(int start, int end, int cell_height) {
    const int s = start;
    const int e = end;
    const int h = cell_height;
    // "From the bottom" starts at the last row, except in a 16-pixel cell, whose cursor sits on
    // row 14 like the VGA's underline.
    const int bottom = h == 16 ? 14 : h - 1;
    const auto rows = [&](int first, int last) {
        return CursorLines{std::max(first, 0), std::min(last, h - 1)};
    };
    const auto from_bottom = [&](int count) { return rows(bottom - count + 1, bottom); };

    if (e == 0) return s == 0 ? rows(0, 0) : CursorLines{};
    if (e < s) return rows(e, h - 1);
    if (s == e) return s <= 3 ? rows(s, s) : from_bottom(1);
    // From here on s < e.
    // Start 0 with end 1 falls between the PC's cases; it is drawn as the rows it names.
    if (s <= 1) return e <= 3 ? rows(s, e) : rows(s, h - 1);
    if (s == 2) {
        if (e == 3) return rows(2, 3);
        if (e == 4) return from_bottom(3);
        return rows(2, h - 1);
    }
    if (e == s + 1) return from_bottom(2);
    if (e == s + 2) return from_bottom(3);
    return rows(h - h / 2, h - 1);
}

}  // namespace newcomer
