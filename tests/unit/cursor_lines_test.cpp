// SPDX-License-Identifier: GPL-2.0-or-later
// The rows of a cell the text cursor covers, by its start and end scan lines.

#include "console/window/cursor_lines.h"

#include <gtest/gtest.h>

namespace newcomer {
namespace {

TEST(CursorLines, FollowTheScanLineTable) {
    struct Case {
        int start, end, height;
        CursorLines rows;  // {first, last}; first > last for none
    };
    const Case cases[] = {
        {0, 0, 16, {0, 0}},     // e = 0, s = 0: the top row
        {5, 0, 16, {0, -1}},    // e = 0, s not 0: none
        {6, 3, 16, {3, 15}},    // e < s: rows e to the bottom
        {9, 2, 8, {2, 7}},      //
        {30, 20, 16, {0, -1}},  // e < s below the cell: nothing left to draw
        {2, 2, 16, {2, 2}},     // s = e <= 3: row s
        {3, 3, 8, {3, 3}},      //
        {4, 4, 16, {14, 14}},   // s = e >= 4: one row from the bottom, row 14 of 16
        {4, 4, 14, {13, 13}},   //
        {7, 7, 8, {7, 7}},      //
        {0, 3, 16, {0, 3}},     // s <= 1 < e <= 3: rows s to e
        {1, 2, 16, {1, 2}},     //
        {0, 1, 16, {0, 1}},     // start 0, end 1: the rows it names
        {1, 7, 16, {1, 15}},    // s <= 1, e >= 4: rows s to the bottom
        {0, 31, 8, {0, 7}},     //
        {2, 3, 16, {2, 3}},     // s = 2, e = 3
        {2, 4, 16, {12, 14}},   // s = 2, e = 4: three rows from the bottom
        {2, 4, 8, {5, 7}},      //
        {2, 9, 16, {2, 15}},    // s = 2, e >= 5: rows 2 to the bottom
        {3, 4, 16, {13, 14}},   // s >= 3, e = s + 1: two rows from the bottom
        {6, 7, 14, {12, 13}},   //
        {3, 5, 16, {12, 14}},   // s >= 3, e = s + 2: three rows from the bottom
        {3, 6, 16, {8, 15}},    // s >= 3, e >= s + 3: the lower half
        {5, 31, 14, {7, 13}},   //
        {3, 10, 8, {4, 7}},     //
    };
    for (const Case& c : cases) {
        const CursorLines rows = cursor_lines(c.start, c.end, c.height);
        if (c.rows.empty()) {
            EXPECT_TRUE(rows.empty()) << c.start << "-" << c.end << " in " << c.height;
        } else {
            EXPECT_EQ(rows, c.rows) << c.start << "-" << c.end << " in " << c.height << ": rows "
                                    << rows.first << "-" << rows.last;
        }
    }
}

TEST(CursorLines, NeverLeaveTheCell) {
    for (const int height : {8, 14, 16}) {
        for (int start = 0; start < 32; ++start) {
            for (int end = 0; end < 32; ++end) {
                const CursorLines rows = cursor_lines(start, end, height);
                if (rows.empty()) continue;
                EXPECT_GE(rows.first, 0) << start << "-" << end << " in " << height;
                EXPECT_LT(rows.last, height) << start << "-" << end << " in " << height;
            }
        }
    }
}

}  // namespace
}  // namespace newcomer
