// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/sighting.h"

#include "console/text_screen/text_screen.h"

namespace newcomer {

void PageWatch::take(TextScreen& screen, std::uint32_t video_pokes, Sighting& sighting) {
    const img_struct* page = screen.display_page();
    const bool text = page != nullptr && page->text_page != 0 && page->cells != nullptr;
    const int cols = text ? page->cols : 0;
    const int rows = text ? page->rows : 0;
    const std::uint32_t generation = screen.screen_generation();
    const bool whole = !known_ || page != page_ || cols != cols_ || rows != rows_ ||
                       generation != generation_ || video_pokes != video_pokes_;
    if (whole) {
        known_ = true;
        page_ = page;
        cols_ = cols;
        rows_ = rows;
        generation_ = generation;
        video_pokes_ = video_pokes;
        chars_.assign(static_cast<std::size_t>(cols * rows), 0);
        row_writes_.assign(static_cast<std::size_t>(rows), 0);
    }
    sighting.cols = cols;
    sighting.rows = rows;
    sighting.generation = generation;
    // Emptied only where they hold something: a store to a line the game thread need not
    // otherwise write would have to take it from the narration's thread.
    if (!sighting.rows_changed.empty()) sighting.rows_changed.clear();
    if (!sighting.chars.empty()) sighting.chars.clear();
    const auto width = static_cast<std::size_t>(cols);
    for (std::size_t row = 0; row < static_cast<std::size_t>(rows); ++row) {
        // A row the text screen has not written since the last look is as it was.
        const std::uint32_t writes = page->row_writes[row];
        if (!whole && writes == row_writes_[row]) continue;
        row_writes_[row] = writes;
        std::uint8_t* const mine = chars_.data() + row * width;
        bool changed = whole;
        for (std::size_t column = 0; column < width; ++column) {
            // Relaxed: the game thread wrote these cells itself.
            const std::uint8_t code =
                page->cells[2 * (row * width + column)].load(std::memory_order_relaxed);
            changed = changed || code != mine[column];
            mine[column] = code;
        }
        if (!changed) continue;
        sighting.rows_changed.push_back(static_cast<std::uint16_t>(row));
        sighting.chars.insert(sighting.chars.end(), mine, mine + width);
    }
}

}  // namespace newcomer
