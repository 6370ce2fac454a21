// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/page_snapshot.h"

#include <algorithm>
#include <utility>

#include "console/text_screen/text_screen.h"

namespace newcomer {

bool PageSnapshot::take(TextScreen& screen) {
    const img_struct* page = screen.display_page();
    const bool text = page != nullptr && page->text_page != 0 && page->cells != nullptr;
    const int cols = text ? page->cols : 0;
    const int rows = text ? page->rows : 0;
    const std::uint32_t generation = screen.screen_generation();
    const bool resized = cols != cols_ || rows != rows_ || generation != generation_;
    if (resized) {
        cols_ = cols;
        rows_ = rows;
        generation_ = generation;
        chars_.assign(static_cast<std::size_t>(cols * rows), 0);
    }
    changed_rows_.assign(static_cast<std::size_t>(rows), resized ? 1 : 0);
    bool changed = resized;
    std::size_t i = 0;
    for (std::size_t row = 0; row < changed_rows_.size(); ++row) {
        for (int column = 0; column < cols; ++column, ++i) {
            // Relaxed: the game thread wrote these cells itself.
            const std::uint8_t code = page->cells[2 * i].load(std::memory_order_relaxed);
            if (code != chars_[i]) {
                chars_[i] = code;
                changed_rows_[row] = 1;
                changed = true;
            }
        }
    }
    return changed;
}

void PageSnapshot::assign(int cols, int rows, std::vector<std::uint8_t> chars,
                          std::uint32_t generation) {
    cols_ = cols;
    rows_ = rows;
    generation_ = generation;
    chars_ = std::move(chars);
    chars_.resize(static_cast<std::size_t>(cols * rows), ' ');
    changed_rows_.assign(static_cast<std::size_t>(rows), 1);
}

void PageSnapshot::change(const std::vector<std::uint8_t>& chars) {
    for (std::size_t row = 0; row < changed_rows_.size(); ++row) {
        const auto first = row * static_cast<std::size_t>(cols_);
        const auto last = first + static_cast<std::size_t>(cols_);
        changed_rows_[row] = !std::equal(chars_.begin() + static_cast<std::ptrdiff_t>(first),
                                         chars_.begin() + static_cast<std::ptrdiff_t>(last),
                                         chars.begin() + static_cast<std::ptrdiff_t>(first));
        std::copy(chars.begin() + static_cast<std::ptrdiff_t>(first),
                  chars.begin() + static_cast<std::ptrdiff_t>(last),
                  chars_.begin() + static_cast<std::ptrdiff_t>(first));
    }
}

}  // namespace newcomer
