// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/cell_painter.h"

#include <algorithm>
#include <atomic>

#include "console/window/cursor_lines.h"
#include "console/window/glyph_masks.h"
#include "console/window/glyphs.h"

namespace newcomer {
namespace {

constexpr std::uint8_t kBlinkBit = 0x80;
constexpr std::uint32_t kCursorPhaseBit = 4;
constexpr std::uint32_t kBlinkPhaseBit = 8;

// One row of a cell: 8 or 16 pixels, each the foreground where its mask is set.
template <int kWidth>
void draw_row(std::uint32_t* __restrict out, const std::uint32_t* __restrict mask,
              std::uint32_t background, std::uint32_t difference) {
    // Unrolled whole, a row is a few vector operations.
#pragma GCC unroll 16
    for (int px = 0; px < kWidth; ++px)
        out[px] = background ^ (difference & mask[px]);
}

template <int kWidth>
const std::array<std::array<std::uint32_t, kWidth>, 256>& masks_of_width() {
    if constexpr (kWidth == 16) {
        return doubled_pixel_masks;
    } else {
        return pixel_masks;
    }
}

}  // namespace

// The lines of one cell's glyph; kLines fixed, or `lines` when it is 0.
template <int kWidth, int kLines>
void CellPainter::draw_glyph(std::uint32_t* out, std::ptrdiff_t pitch, const Ink& ink, int lines) {
    const auto& masks = masks_of_width<kWidth>();
    if constexpr (kLines > 0) lines = kLines;
#pragma GCC unroll 16
    for (int line = 0; line < lines; ++line, out += pitch)
        draw_row<kWidth>(out, masks[ink.glyph[line]].data(), ink.background, ink.difference);
}

PixelSize content_size(const img_struct& page) {
    if (page.text_page == 0) return {page.cols, page.rows};
    if (!is_font(page.font_id)) return {};
    return {page.cols * fontwidth[static_cast<std::size_t>(page.font_id)],
            page.rows * fontheight[static_cast<std::size_t>(page.font_id)]};
}

// What one frame of a text page is drawn with, worked out once per frame.
struct CellPainter::Frame {
    const std::atomic<std::uint8_t>* cells = nullptr;
    const PixelTarget* target = nullptr;
    int cols = 0;
    int rows = 0;
    int cell_width = 0;
    int cell_height = 0;
    const std::uint8_t* glyph_rows = nullptr;  // the first drawn row byte of glyph 0
    int glyph_bytes = 0;                       // distance between two glyphs' row bytes
    bool doubled = false;                      // every glyph pixel drawn twice in width
    std::array<std::uint32_t, 16> colours{};
    bool blink_on = false;
    int cursor_index = -1;  // the cell the cursor is drawn on; -1 for none
    CursorLines cursor{};
    PixelRect forced_cells{};  // in cells
};

void CellPainter::force_redraw(const PixelRect& area) {
    forced_ = united(forced_, area);
}

int CellPainter::paint(const img_struct& page, std::uint32_t frame, const PixelTarget& target) {
    const PixelSize size = content_size(page);
    if (size.width <= 0 || size.height <= 0 || target.pixels == nullptr) return 0;
    if (target.offset_x < 0 || target.offset_y < 0 || target.offset_x + size.width > target.width ||
        target.offset_y + size.height > target.height) {
        return 0;
    }
    // What lies around the page's picture in a larger target; the cells cover the rest.
    if (!screen_last_valid_)
        clear_around(target, {target.offset_x, target.offset_y, size.width, size.height});
    if (page.text_page == 0) {
        forced_ = {};
        // A pixel page is drawn whole on every frame, and the text page after it afresh.
        screen_last_valid_ = false;
        drawn_area_ = {0, 0, size.width, size.height};
        return paint_pixels(page, target);
    }
    drawn_left_ = page.cols;
    drawn_top_ = page.rows;
    drawn_right_ = -1;
    drawn_bottom_ = -1;
    const int drawn = paint_text(page, frame, target);
    forced_ = {};
    screen_last_valid_ = true;
    drawn_area_ = {};
    if (drawn > 0) {
        const int cell_width = fontwidth[static_cast<std::size_t>(page.font_id)];
        const int cell_height = fontheight[static_cast<std::size_t>(page.font_id)];
        drawn_area_ = {drawn_left_ * cell_width, drawn_top_ * cell_height,
                       (drawn_right_ - drawn_left_ + 1) * cell_width,
                       (drawn_bottom_ - drawn_top_ + 1) * cell_height};
    }
    return drawn;
}

int CellPainter::paint_text(const img_struct& page, std::uint32_t frame,
                            const PixelTarget& target) {
    if (page.cells == nullptr) return 0;
    Frame f;
    f.cells = page.cells;
    f.target = &target;
    f.cols = page.cols;
    f.rows = page.rows;
    const auto font = static_cast<std::size_t>(page.font_id);
    f.cell_width = fontwidth[font];
    f.cell_height = fontheight[font];
    f.doubled = page.font_id % 2 == 1;
    const GlyphRows& rows = glyph_rows();
    if (f.cell_height == 8) {
        f.glyph_rows = rows.cga.data();
        f.glyph_bytes = 8;
    } else {
        // The 14-pixel fonts leave out the top and bottom rows of the 16-pixel glyphs.
        f.glyph_rows = rows.vga.data() + (f.cell_height == 14 ? 1 : 0);
        f.glyph_bytes = 16;
    }

    const std::size_t count = static_cast<std::size_t>(f.cols) * static_cast<std::size_t>(f.rows);
    if (screen_last_.size() != count) screen_last_.assign(count, 0);

    // A text page shows only colours 0-15, so only those entries can change its picture.
    bool redraw_all = !screen_last_valid_;
    bool palette_changed = false;
    for (std::size_t i = 0; i < f.colours.size(); ++i) {
        f.colours[i] = page.palette[i].load(std::memory_order_relaxed);
        palette_changed = palette_changed || f.colours[i] != last_palette_[i];
    }
    if (redraw_all || palette_changed) {
        std::copy(f.colours.begin(), f.colours.end(), last_palette_.begin());
        redraw_all = true;
    }

    // The cursor is drawn in this frame when it is visible, on the page and in its on phase.
    const bool cursor_phase = (frame & kCursorPhaseBit) != 0;
    const bool blink_phase = (frame & kBlinkPhaseBit) != 0;
    f.blink_on = blink_phase;
    const int cursor_col = page.cursor_col.load(std::memory_order_relaxed) - 1;
    const int cursor_row = page.cursor_row.load(std::memory_order_relaxed) - 1;
    if (cursor_phase && page.cursor_visible.load(std::memory_order_relaxed) != 0 &&
        cursor_col >= 0 && cursor_col < f.cols && cursor_row >= 0 && cursor_row < f.rows) {
        f.cursor_index = cursor_row * f.cols + cursor_col;
        f.cursor = cursor_lines(page.cursor_start.load(std::memory_order_relaxed),
                                page.cursor_end.load(std::memory_order_relaxed), f.cell_height);
    }

    cursor_cell_drawn_ = false;
    old_cursor_cell_drawn_ = false;
    int drawn = 0;
    if (redraw_all) {
        for (int row = 0; row < f.rows; ++row) {
            for (int col = 0; col < f.cols; ++col)
                draw_cell(f, row * f.cols + col, col, row);
        }
        drawn = static_cast<int>(count);
    } else {
        const bool blink_changed = blink_phase != last_blink_phase_;
        if (!forced_.empty()) {
            const int left = std::max(0, forced_.x / f.cell_width);
            const int top = std::max(0, forced_.y / f.cell_height);
            const int right =
                std::min(f.cols, (forced_.x + forced_.width + f.cell_width - 1) / f.cell_width);
            const int bottom =
                std::min(f.rows, (forced_.y + forced_.height + f.cell_height - 1) / f.cell_height);
            f.forced_cells = {left, top, right - left, bottom - top};
        }
        const bool forced = !f.forced_cells.empty();
        if (blink_changed) {
            drawn = forced ? scan_cells<true, true>(f) : scan_cells<true, false>(f);
        } else {
            drawn = forced ? scan_cells<false, true>(f) : scan_cells<false, false>(f);
        }
        // Where the cursor's picture changed (it blinked, moved, appeared or vanished): the cell
        // it is drawn on now and the one it was drawn on in the last frame.
        if (f.cursor_index != drawn_cursor_index_ || f.cursor != drawn_cursor_lines_) {
            if (f.cursor_index >= 0 && !cursor_cell_drawn_) {
                draw_cell(f, f.cursor_index, f.cursor_index % f.cols, f.cursor_index / f.cols);
                ++drawn;
            }
            if (drawn_cursor_index_ >= 0 && drawn_cursor_index_ < static_cast<int>(count) &&
                !old_cursor_cell_drawn_) {
                draw_cell(f, drawn_cursor_index_, drawn_cursor_index_ % f.cols,
                          drawn_cursor_index_ / f.cols);
                ++drawn;
            }
        }
    }
    drawn_cursor_index_ = f.cursor_index;
    drawn_cursor_lines_ = f.cursor;
    last_blink_phase_ = blink_phase;
    return drawn;
}

// The idle path: one comparison per cell. The blink and forced-area tests are compiled in only
// for the frames that need them.
template <bool kBlinkChanged, bool kForced>
int CellPainter::scan_cells(const Frame& f) {
    int drawn = 0;
    const std::uint16_t* last = screen_last_.data();
    for (int row = 0; row < f.rows; ++row) {
        const bool row_forced =
            kForced && row >= f.forced_cells.y && row < f.forced_cells.y + f.forced_cells.height;
        const int first = row * f.cols;
        for (int col = 0; col < f.cols; ++col) {
            const int i = first + col;
            const auto character = f.cells[2 * i].load(std::memory_order_relaxed);
            const auto attribute = f.cells[2 * i + 1].load(std::memory_order_relaxed);
            const auto cell = static_cast<std::uint16_t>(character | attribute << 8);
            bool redraw = cell != last[i];
            if constexpr (kBlinkChanged) redraw = redraw || (attribute & kBlinkBit) != 0;
            if constexpr (kForced) {
                redraw = redraw || (row_forced && col >= f.forced_cells.x &&
                                    col < f.forced_cells.x + f.forced_cells.width);
            }
            if (redraw) {
                draw_cell(f, i, col, row);
                ++drawn;
            }
        }
    }
    return drawn;
}

CellPainter::Ink CellPainter::take_cell(const Frame& f, int index) {
    const auto character = f.cells[2 * index].load(std::memory_order_relaxed);
    const auto attribute = f.cells[2 * index + 1].load(std::memory_order_relaxed);
    screen_last_[static_cast<std::size_t>(index)] =
        static_cast<std::uint16_t>(character | attribute << 8);
    if (index == f.cursor_index) cursor_cell_drawn_ = true;
    if (index == drawn_cursor_index_) old_cursor_cell_drawn_ = true;

    Ink ink;
    ink.glyph = f.glyph_rows + static_cast<std::ptrdiff_t>(character) * f.glyph_bytes;
    ink.character_colour = f.colours[attribute & 15u];
    ink.background = f.colours[(attribute >> 4) & 7u];
    // A blinking character vanishes in the off phase: it takes the background colour.
    const std::uint32_t foreground =
        (attribute & kBlinkBit) != 0 && f.blink_on ? ink.background : ink.character_colour;
    ink.difference = foreground ^ ink.background;
    return ink;
}

void CellPainter::draw_cursor(const Frame& f, const Ink& ink, int col, int row) {
    // The cursor keeps the character's own colour, even while the character blinks.
    const int x = f.target->offset_x + col * f.cell_width;
    const int y = f.target->offset_y + row * f.cell_height;
    for (int line = f.cursor.first; line <= f.cursor.last; ++line) {
        std::uint32_t* cursor_row = f.target->row(y + line) + x;
        std::fill(cursor_row, cursor_row + f.cell_width, ink.character_colour);
    }
}

void CellPainter::draw_cell(const Frame& f, int index, int col, int row) {
    const Ink ink = take_cell(f, index);
    drawn_left_ = std::min(drawn_left_, col);
    drawn_right_ = std::max(drawn_right_, col);
    drawn_top_ = std::min(drawn_top_, row);
    drawn_bottom_ = std::max(drawn_bottom_, row);
    const PixelTarget& target = *f.target;
    std::uint32_t* out =
        target.row(target.offset_y + row * f.cell_height) + target.offset_x + col * f.cell_width;
    const std::ptrdiff_t pitch = target.pitch_pixels;
    // The 16-line cells of both of the game's screens with their lines unrolled.
    if (f.doubled) {
        if (f.cell_height == 16) {
            draw_glyph<16, 16>(out, pitch, ink);
        } else {
            draw_glyph<16>(out, pitch, ink, f.cell_height);
        }
    } else {
        if (f.cell_height == 16) {
            draw_glyph<8, 16>(out, pitch, ink);
        } else {
            draw_glyph<8>(out, pitch, ink, f.cell_height);
        }
    }
    if (index == f.cursor_index) draw_cursor(f, ink, col, row);
}

int CellPainter::paint_pixels(const img_struct& page, const PixelTarget& target) {
    const std::size_t count = static_cast<std::size_t>(page.cols) * page.rows;
    if (page.pixels.size() < count) return 0;
    std::array<std::uint32_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = page.palette[i].load(std::memory_order_relaxed);
    }
    const std::uint8_t* pixel = page.pixels.data();
    for (int y = 0; y < page.rows; ++y) {
        std::uint32_t* out = target.row(target.offset_y + y) + target.offset_x;
        for (int x = 0; x < page.cols; ++x)
            out[x] = colours[*pixel++];
    }
    return static_cast<int>(count);
}

}  // namespace newcomer
