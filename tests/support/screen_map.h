// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The expected picture of a whole text screen, cell by cell: what a player should see, built
// from the game's layout (frames, texts and their colours) and compared with a screen read
// back from the window. Cells not written are blank on black.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "tests/support/decoded_screen.h"

namespace newcomer::testing {

// The text colours the game uses.
inline constexpr int kBlack = 0;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kLightGrey = 7;

// Rows `top` to `bottom` and columns `left` to `right`, 1-based and inclusive.
struct CellArea {
    int top = 1;
    int left = 1;
    int bottom = 25;
    int right = 40;
};

class ScreenMap {
  public:
    ScreenMap(int cols, int rows);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // The character the map puts at (row, col), 1-based.
    std::uint8_t character(int row, int col) const;

    // The same map with every character as `shown_as` gives it (a terminal's ASCII stand-ins
    // for the frames).
    ScreenMap with_characters(std::uint8_t (*shown_as)(std::uint8_t)) const;

    // Writes `text` from (row, col), 1-based, in the given colours.
    ScreenMap& text(int row, int col, std::string_view text, int fg, int bg = kBlack);
    // A titled double-line frame as the game draws it: `width` columns from `col`, rows `row`
    // to `row` + `height`, the title centred in the row under the top edge (a half column
    // rounds to the even one) and underlined across the inside.
    ScreenMap& frame(int width, int height, int row, int col, std::string_view title, int fg);

    // Whether every cell of the screen, or of `area` only, shows what the map says; the
    // failure lists the cells that differ and shows the whole screen.
    ::testing::AssertionResult matches(const DecodedScreen& screen) const;
    ::testing::AssertionResult matches(const DecodedScreen& screen, const CellArea& area) const;

  private:
    Cell& at(int row, int col);

    int cols_;
    int rows_;
    std::vector<Cell> cells_;
};

// The column where the game starts a text of `length` characters centred in `width` columns
// from `first_col`: (first_col - 1) + (width - length) / 2, a half rounding to the even column.
int centred_column(int first_col, int width, int length);

}  // namespace newcomer::testing
