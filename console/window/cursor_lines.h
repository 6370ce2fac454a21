// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which pixel rows of a character cell the text cursor covers, from the cursor's start and end
// scan lines as the PC's cursor registers take them.

namespace newcomer {

// Pixel rows `first` to `last` of the cell, counted from 0 at the top; empty when first > last.
struct CursorLines {
    int first = 0;
    int last = -1;

    bool empty() const { return first > last; }
    friend bool operator==(const CursorLines&, const CursorLines&) = default;
};

// `start` and `end` are the cursor scan lines (0-31); `cell_height` the cell height in pixels.
CursorLines cursor_lines(int start, int end, int cell_height);

}  // namespace newcomer
