// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/sighting.h"

#include "console/text_screen/text_screen.h"

namespace newcomer {

void Sighting::take_page(TextScreen& screen) {
    const img_struct* page = screen.display_page();
    const bool text = page != nullptr && page->text_page != 0 && page->cells != nullptr;
    cols = text ? page->cols : 0;
    rows = text ? page->rows : 0;
    generation = screen.screen_generation();
    chars.resize(static_cast<std::size_t>(cols * rows));
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Relaxed: the game thread wrote these cells itself.
        chars[i] = page->cells[2 * i].load(std::memory_order_relaxed);
    }
}

}  // namespace newcomer
