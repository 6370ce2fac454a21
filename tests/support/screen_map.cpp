// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/screen_map.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/support/glyph_set.h"

namespace newcomer::testing {
namespace {

// Code page 437 double-line frame characters.
constexpr std::uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr std::uint8_t kHorizontal = 205, kVertical = 186;

// At most this many differing cells are listed in a failure.
constexpr int kListedDifferences = 12;

std::string describe_cell(const Cell& cell) {
    if (!cell.known) return "no glyph";
    std::ostringstream out;
    // The int casts make the colours print as numbers; a plain uint8_t would come out as a
    // character.
    out << "'" << printable(cell.ch) << "' " << int{cell.fg} << "/" << int{cell.bg};
    return out.str();
}

}  // namespace

int centred_column(int first_col, int width, int length) {
    // nearbyint rounds in the default mode, to nearest with halves to even, as the game does.
    return static_cast<int>(std::nearbyint((first_col - 1) + (width - length) / 2.0));
}

ScreenMap::ScreenMap(int cols, int rows)
    : cols_(cols),
      rows_(rows),
      cells_(static_cast<std::size_t>(cols * rows), Cell{32, kBlack, kBlack}) {}

Cell& ScreenMap::at(int row, int col) {
    // The column needs its own check: column 41 of a 40-column map would otherwise land silently
    // on the next row's first cell.
    if (row < 1 || row > rows_ || col < 1 || col > cols_)
        throw std::out_of_range("a cell outside the screen map");
    return cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))];
}

std::uint8_t ScreenMap::character(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > cols_)
        throw std::out_of_range("a cell outside the screen map");
    return cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))].ch;
}

ScreenMap ScreenMap::with_characters(std::uint8_t (*shown_as)(std::uint8_t)) const {
    // The work is done on a copy, so this map keeps its characters; the colours carry over
    // unchanged.
    ScreenMap shown = *this;
    for (Cell& cell : shown.cells_)
        cell.ch = shown_as(cell.ch);
    return shown;
}

ScreenMap& ScreenMap::text(int row, int col, std::string_view text, int fg, int bg) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Text does not wrap. Running past the last column throws from at(), with the cells before
        // it already written.
        at(row, col + static_cast<int>(i)) =
            Cell{static_cast<std::uint8_t>(text[i]), static_cast<std::uint8_t>(fg),
                 static_cast<std::uint8_t>(bg)};
    }
    return *this;
}

ScreenMap& ScreenMap::frame(int width, int height, int row, int col, std::string_view title,
                            int fg) {
    // The width must be at least 2, since width - 2 becomes a string length.
    const std::string line(static_cast<std::size_t>(width - 2), static_cast<char>(kHorizontal));
    const std::string inside(static_cast<std::size_t>(width - 2), ' ');
    const auto edge = [&](std::uint8_t left, std::string_view middle, std::uint8_t right) {
        std::string out(1, static_cast<char>(left));
        return out.append(middle).append(1, static_cast<char>(right));
    };
    text(row, col, edge(kTopLeft, line, kTopRight), fg);
    // The frame takes height + 1 rows: row 1 with height 24 ends at row 25. These rows also blank
    // the inside, so the title and its underline have to be written after them.
    for (int r = row + 1; r < row + height; ++r)
        text(r, col, edge(kVertical, inside, kVertical), fg);
    text(row + height, col, edge(kBottomLeft, line, kBottomRight), fg);
    text(row + 1, centred_column(col, width, static_cast<int>(title.size())), title, fg);
    // Starting one column in, the underline of width - 2 cells leaves both side bars standing.
    text(row + 2, col + 1, line, fg);
    return *this;
}

::testing::AssertionResult ScreenMap::matches(const DecodedScreen& screen) const {
    return matches(screen, CellArea{1, 1, rows_, cols_});
}

::testing::AssertionResult ScreenMap::matches(const DecodedScreen& screen,
                                              const CellArea& area) const {
    // The sizes must agree before any cell is compared, because the same row and column are used
    // on both sides.
    if (screen.cols() != cols_ || screen.rows() != rows_) {
        return ::testing::AssertionFailure()
               << "expected a " << cols_ << "x" << rows_ << " screen\n"
               << screen.describe();
    }
    std::ostringstream differences;
    int count = 0;
    for (int row = area.top; row <= area.bottom; ++row) {
        for (int col = area.left; col <= area.right; ++col) {
            // The area is used as given, so it must lie within the map.
            const Cell& expected = cells_[static_cast<std::size_t>((row - 1) * cols_ + col - 1)];
            const Cell& seen = screen.cell(row, col);
            // Cells are compared through the glyph set and not field by field; a cell without a
            // known glyph always counts as different.
            if (seen.known && program_glyphs().same_picture(expected, seen)) continue;
            // Counting goes on past the limit: with 20 differing cells, 12 are listed and the
            // message still says 20.
            if (++count <= kListedDifferences) {
                differences << "  row " << row << ", column " << col << ": expected "
                            << describe_cell(expected) << ", seen " << describe_cell(seen) << "\n";
            }
        }
    }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " cell(s) differ from the expected screen:\n"
                                         << differences.str() << screen.describe();
}

}  // namespace newcomer::testing
