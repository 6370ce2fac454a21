// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The characters of the page on display as the narration last looked at them, and the rows that
// changed at that look.

#include <cstdint>
#include <span>
#include <vector>

namespace newcomer {

struct Sighting;

class PageSnapshot {
  public:
    // Takes the page a sighting saw (the rows it holds; the others as they were); returns
    // whether anything differs from the last one (its size, the screen's re-creation count or
    // a character).
    bool take(const Sighting& sighting);

    int cols() const { return cols_; }
    int rows() const { return rows_; }
    // Counts the re-creations of the screen (a width change): a re-created screen is a new one.
    std::uint32_t generation() const { return generation_; }
    // Whether row `row` (1-based) changed at the last take(): every row when the size did.
    bool row_changed(int row) const {
        return changed_rows_[static_cast<std::size_t>(row - 1)] != 0;
    }

    // The character at a cell, 1-based; 0 outside the page.
    std::uint8_t at(int row, int column) const {
        if (row < 1 || row > rows_ || column < 1 || column > cols_) return 0;
        return chars_[static_cast<std::size_t>((row - 1) * cols_ + column - 1)];
    }
    // The characters of a whole row, 1-based.
    std::span<const std::uint8_t> row(int row) const {
        return std::span(chars_).subspan(static_cast<std::size_t>((row - 1) * cols_),
                                         static_cast<std::size_t>(cols_));
    }

    // Sets the characters directly: tests of the reading rules build pages this way. assign()
    // starts a page (every row changed); change() gives the same page new characters, as take()
    // does, marking the rows that differ.
    void assign(int cols, int rows, std::vector<std::uint8_t> chars, std::uint32_t generation);
    void change(const std::vector<std::uint8_t>& chars);

  private:
    int cols_ = 0;
    int rows_ = 0;
    std::uint32_t generation_ = 0;
    std::vector<std::uint8_t> chars_;
    std::vector<std::uint8_t> changed_rows_;
};

}  // namespace newcomer
