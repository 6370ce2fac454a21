// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the error-report box puts everything, in character cells: its frame centred on a grid
// of cells, the caption in the top edge, the text lines inside a margin, the buttons centred in
// the row above the bottom blank row, a shadow two cells wide on the right and one cell high
// below. The window draws it in pixels (message_box_view.h), the terminal in terminal cells;
// both lay it out here.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "services/core/message_box.h"

namespace newcomer {

struct MessageBoxLayout {
    static constexpr int kShadowWidth = 2;  // cells right of the box; one row below it

    // The box's cells: `columns` x `rows` from (left, top), 0-based, the frame included.
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;

    // " caption ", clipped to the inside, and its first column.
    std::string caption;
    int caption_column = 0;
    // The text lines, each clipped to the inside; the first on row top + 2 from text_column.
    std::vector<std::string_view> lines;
    int text_column = 0;
    // The buttons ("< Yes >" "< No >", or "< OK >") on buttons_row, each from its column.
    std::vector<std::string_view> labels;
    std::vector<int> label_columns;
    int buttons_row = 0;

    int right() const { return left + columns - 1; }
    int bottom() const { return top + rows - 1; }
};

// The layout of `request` on a grid of `grid_columns` x `grid_rows` cells. The lines and labels
// point into `request`, which must outlive the layout.
MessageBoxLayout lay_out_message_box(const BoxRequest& request, int grid_columns, int grid_rows);

}  // namespace newcomer
