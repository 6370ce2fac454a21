// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A captured window picture read back into text cells: 80 x 25 cells of 8 x 16 pixels or
// 40 x 25 cells of 16 x 16 (each glyph pixel drawn twice in width).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/glyph_set.h"
#include "tests/support/picture.h"

namespace newcomer::testing {

enum class Layout { any, cols80, cols40 };

class DecodedScreen {
  public:
    DecodedScreen(const GlyphSet& glyphs, int cols, int rows, std::vector<Cell> cells)
        : glyphs_(&glyphs), cols_(cols), rows_(rows), cells_(std::move(cells)) {}

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // 1-based, as the screen counts rows and columns.
    const Cell& cell(int row, int col) const;
    // The characters of a row (a cell of one colour reads as a space).
    std::string text(int row) const;
    // Where `text` first stands, reading row by row: (row, column), 1-based.
    std::optional<std::pair<int, int>> find(std::string_view text) const;
    int unknown_cells() const;
    int blank_cells() const;

    // Whether `text` stands at (row, col) in the given colours; a colour left out matches any.
    // Equivalent glyphs match (a 0 or 255 where a space is expected). The failure message shows
    // the whole screen.
    ::testing::AssertionResult shows(int row, int col, std::string_view text,
                                     std::optional<int> fg = std::nullopt,
                                     std::optional<int> bg = std::nullopt) const;
    // Whether every cell of the row is blank in background colour `bg`.
    ::testing::AssertionResult row_blank(int row, int bg) const;
    // Whether both screens show the same pixels cell by cell.
    bool same_picture(const DecodedScreen& other) const;

    // The screen as text, one line per row, each followed by its colours as runs of
    // "fg/bg x count".
    std::string describe() const;

  private:
    bool cell_shows(const Cell& seen, std::uint8_t ch, std::optional<int> fg,
                    std::optional<int> bg) const;

    const GlyphSet* glyphs_;
    int cols_;
    int rows_;
    std::vector<Cell> cells_;
};

// Decodes a picture whose size is a whole number of cells. With Layout::any both layouts are
// tried: the one with fewer undecodable cells wins, then the one with fewer non-blank cells
// (a 40-column line of box characters also reads as twice as many 80-column ones), then 80.
// Nothing when the size fits neither layout.
std::optional<DecodedScreen> decode_screen(const Picture& picture, const GlyphSet& glyphs,
                                           Layout layout = Layout::any);

// How a cell is written in describe(): printable ASCII as itself, the line-drawing characters
// as their Unicode forms, everything else as a middle dot.
std::string printable(std::uint8_t ch);

}  // namespace newcomer::testing
