// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/page_snapshot.h"

#include <algorithm>
#include <utility>

#include "narration/sighting.h"

namespace newcomer {

// Keeps a copy of a page's characters and one flag per row telling whether the latest update
// altered it. A sighting is compared with the copy row by row, and a row is copied and flagged
// when it differs; a new size or generation first clears the copy and flags every row. The other
// two methods load characters without a sighting, one starting a page and one updating it. Flags
// describe the latest update alone, so they must be looked at before the next one.
bool PageSnapshot::take(const Sighting& sighting) {
    const int cols = sighting.cols;
    const int rows = sighting.rows;
    const bool resized = cols != cols_ || rows != rows_ || sighting.generation != generation_;
    if (resized) {
        cols_ = cols;
        rows_ = rows;
        generation_ = sighting.generation;
        chars_.assign(static_cast<std::size_t>(cols * rows), 0);
    }
    changed_rows_.assign(static_cast<std::size_t>(rows), resized ? 1 : 0);
    bool changed = resized;
    // The rows the sighting holds are those that may have changed; the others have not.
    const auto width = static_cast<std::ptrdiff_t>(cols);
    // The sighting's rows lie back to back, so the source moves on one width per listed row, while
    // the target follows from the 0-based row number: at 80 columns, row 3 starts at offset 240.
    auto from = sighting.chars.begin();
    for (const std::uint16_t row : sighting.rows_changed) {
        const auto mine = chars_.begin() + static_cast<std::ptrdiff_t>(row) * width;
        if (!std::equal(from, from + width, mine)) {
            std::copy(from, from + width, mine);
            changed_rows_[row] = 1;
            changed = true;
        }
        from += width;
    }
    return changed;
}

void PageSnapshot::assign(int cols, int rows, std::vector<std::uint8_t> chars,
                          std::uint32_t generation) {
    cols_ = cols;
    rows_ = rows;
    generation_ = generation;
    chars_ = std::move(chars);
    // A short vector is filled out with blanks and a long one cut, so at() can index every cell.
    chars_.resize(static_cast<std::size_t>(cols * rows), ' ');
    changed_rows_.assign(static_cast<std::size_t>(rows), 1);
}

void PageSnapshot::change(const std::vector<std::uint8_t>& chars) {
    for (std::size_t row = 0; row < changed_rows_.size(); ++row) {
        const auto first = row * static_cast<std::size_t>(cols_);
        const auto last = first + static_cast<std::size_t>(cols_);
        // Compared before the copy below, which would make every row look unchanged. `chars` must
        // hold a character for every cell.
        changed_rows_[row] = !std::equal(chars_.begin() + static_cast<std::ptrdiff_t>(first),
                                         chars_.begin() + static_cast<std::ptrdiff_t>(last),
                                         chars.begin() + static_cast<std::ptrdiff_t>(first));
        std::copy(chars.begin() + static_cast<std::ptrdiff_t>(first),
                  chars.begin() + static_cast<std::ptrdiff_t>(last),
                  chars_.begin() + static_cast<std::ptrdiff_t>(first));
    }
}

}  // namespace newcomer
