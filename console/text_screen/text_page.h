// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One page of the text screen: its size, colours, cursor, scrolling window and cells.
//
// The game thread writes pages; the renderer reads the displayed one on the event thread. The
// fields the renderer reads while the game writes them (cursor, palette, cells) are atomics.
// The size, mode and font change only when pages are replaced, under the display hand-off.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace newcomer {

struct img_struct {
    std::uint8_t text_page = 1;  // 1 text page, 0 pixel page
    std::uint16_t cols = 80;     // cells (pixels on a pixel page)
    std::uint16_t rows = 25;
    std::uint16_t mode = 0;      // 0 text, 2 graphics
    std::uint32_t fg_color = 7;  // 0-31; 16-31 blink
    std::uint32_t bg_color = 0;  // 0-7
    std::int32_t font_id = 16;
    std::int16_t view_top = 1;
    std::int16_t view_bottom = 24;
    std::atomic<std::int16_t> cursor_col{1};
    std::atomic<std::int16_t> cursor_row{1};
    std::atomic<std::uint8_t> cursor_visible{0};
    std::atomic<std::uint8_t> cursor_start{4};
    std::atomic<std::uint8_t> cursor_end{4};
    // rows * cols cells, two bytes each (character, attribute); in video memory or owned below.
    std::atomic<std::uint8_t>* cells = nullptr;
    std::array<std::atomic<std::uint32_t>, 256> palette{};  // 0xRRGGBB
    std::uint8_t wrap_pending = 0;

    // For each row of a text page, how many times the text screen has written its cells (the
    // game thread's alone): an observer that keeps the counts it saw knows which rows may have
    // changed since (the narration reads only those again). A new page starts every count anew.
    std::vector<std::uint32_t> row_writes;

    // Cells of a page that does not fit into video memory, and the pixels of a pixel page
    // (one colour number per pixel).
    std::unique_ptr<std::atomic<std::uint8_t>[]> own_cells;
    std::vector<std::uint8_t> pixels;

    // The page's size in character cells; the pixel page of mode 2 counts in cells of 8 x 8.
    int cell_cols() const { return text_page != 0 ? cols : cols / 8; }
    int cell_rows() const { return text_page != 0 ? rows : rows / 8; }

    std::uint8_t attribute() const {
        return static_cast<std::uint8_t>((fg_color & 15) | ((fg_color & 16) * 8) | (bg_color * 16));
    }
};

}  // namespace newcomer
