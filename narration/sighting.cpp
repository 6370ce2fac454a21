// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/sighting.h"

#include "console/text_screen/text_screen.h"

namespace newcomer {

// Copies the characters of the displayed page row by row and reports the rows that differ from the
// copy kept since the last call. Size, generation and the copy persist between calls, so each
// result builds on the one before. A page without text counts as 0 by 0, which empties the report
// and skips the cell reads.
void PageWatch::take(TextScreen& screen, Sighting& sighting) {
    const img_struct* page = screen.display_page();
    const bool text = page != nullptr && page->text_page != 0 && page->cells != nullptr;
    const int cols = text ? page->cols : 0;
    const int rows = text ? page->rows : 0;
    const std::uint32_t generation = screen.screen_generation();
    const bool whole = !known_ || cols != cols_ || rows != rows_ || generation != generation_;
    if (whole) {
        known_ = true;
        cols_ = cols;
        rows_ = rows;
        generation_ = generation;
        chars_.assign(static_cast<std::size_t>(cols * rows), 0);
    }
    sighting.cols = cols;
    sighting.rows = rows;
    sighting.generation = generation;
    sighting.rows_changed.clear();
    sighting.chars.clear();
    const auto width = static_cast<std::size_t>(cols);
    for (std::size_t row = 0; row < static_cast<std::size_t>(rows); ++row) {
        std::uint8_t* const mine = chars_.data() + row * width;
        bool changed = whole;
        for (std::size_t column = 0; column < width; ++column) {
            // Relaxed: the game thread wrote these cells itself.
            const std::uint8_t code =
                page->cells[2 * (row * width + column)].load(std::memory_order_relaxed);
            // The copy is refreshed to the end of the row even once a difference is found, because
            // the whole row is appended from it below.
            changed = changed || code != mine[column];
            mine[column] = code;
        }
        if (!changed) continue;
        sighting.rows_changed.push_back(static_cast<std::uint16_t>(row));
        sighting.chars.insert(sighting.chars.end(), mine, mine + width);
    }
}

}  // namespace newcomer
