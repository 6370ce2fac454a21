// SPDX-License-Identifier: GPL-2.0-or-later
// The error-report box laid out in cells, as both the window and the terminal draw it: the
// frame centred, the caption in its top edge, the lines in a margin, the buttons centred, the
// width grown for long texts and kept within the grid.

#include "console/window/message_box_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace newcomer {
namespace {

struct LayoutCase {
    const char* name;
    BoxRequest request;
    int grid_columns;
    // What the layout must give.
    int left, top, columns, rows;
    std::string caption;
    int caption_column;
    std::vector<std::string> lines;
    std::vector<int> label_columns;
    int buttons_row;
};

class MessageBoxLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MessageBoxLayoutTest, PlacesEveryPart) {
    const LayoutCase& c = GetParam();
    const MessageBoxLayout box = lay_out_message_box(c.request, c.grid_columns, 25);
    EXPECT_EQ(box.left, c.left);
    EXPECT_EQ(box.top, c.top);
    EXPECT_EQ(box.columns, c.columns);
    EXPECT_EQ(box.rows, c.rows);
    EXPECT_EQ(box.caption, c.caption);
    EXPECT_EQ(box.caption_column, c.caption_column);
    EXPECT_EQ(box.text_column, c.left + 3);
    EXPECT_EQ(std::vector<std::string>(box.lines.begin(), box.lines.end()), c.lines);
    EXPECT_EQ(box.label_columns, c.label_columns);
    EXPECT_EQ(box.buttons_row, c.buttons_row);
    EXPECT_EQ(box.buttons_row, box.bottom() - 2);
}

const std::string kLong(100, 'x');

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxLayoutTest,
    ::testing::Values(
        // The narrowest box: 28 cells inside, 30 with the frame, centred on 80 x 25.
        LayoutCase{
            "YesNo",
            {"Unhandled Error #53", "Line:198\nFile not found\nContinue?", BoxButtons::yes_no},
            80,
            25,
            8,
            30,
            9,
            " Unhandled Error #53 ",
            29,
            {"Line:198", "File not found", "Continue?"},
            {32, 42},
            14},
        LayoutCase{"Ok",
                   {"Critical Error #2", "Out of memory", BoxButtons::ok},
                   80,
                   25,
                   9,
                   30,
                   7,
                   " Critical Error #2 ",
                   30,
                   {"Out of memory"},
                   {37},
                   13},
        // A long line widens the box to the grid less the frame and the shadow, and is clipped
        // to the inside less the margins.
        LayoutCase{"LongLine",
                   {"E", kLong, BoxButtons::yes_no},
                   80,
                   1,
                   9,
                   78,
                   7,
                   " E ",
                   38,
                   {std::string(72, 'x')},
                   {32, 42},
                   13},
        // On a 40-column grid the box is as wide as the grid allows.
        LayoutCase{"NarrowGrid",
                   {kLong, "a", BoxButtons::ok},
                   40,
                   1,
                   9,
                   38,
                   7,
                   " " + std::string(32, 'x') + " ",
                   3,
                   {"a"},
                   {17},
                   13}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace newcomer
