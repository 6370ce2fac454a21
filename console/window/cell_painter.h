// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Draws the cells of a text page into a 32-bit picture, redrawing only what changed since the
// last frame: the render cache.
//
// Event thread only. SDL-free: the renderer hands it the window's pixels, a test a buffer. It
// reads the page's cells, palette and cursor while the game thread may be writing them; a cell
// caught half printed differs from the cache and is drawn again on the next frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/text_screen/text_page.h"
#include "console/window/cursor_lines.h"
#include "console/window/pixel_target.h"

namespace newcomer {

// The picture size of a page in pixels: cells times the font's cell size for a text page, the
// pixel size for a pixel page; 0 x 0 for a page with an unknown font.
PixelSize content_size(const img_struct& page);

class CellPainter {
  public:
    // The next frame clears the whole picture to black and redraws every cell.
    void invalidate() { screen_last_valid_ = false; }

    // The next frame also redraws every cell that overlaps `area` (pixels of the page's picture),
    // for example what the modal box covered.
    void force_redraw(const PixelRect& area);

    // Draws one frame of `page` into `target`, the page's picture starting at the target's
    // offsets. `frame` is the renderer's frame count: bit 2 is the cursor phase, bit 3 the blink
    // phase. Returns the number of cells drawn (for a pixel page, its pixel count); 0 means the
    // picture did not change. Draws nothing when the page does not fit into the target.
    int paint(const img_struct& page, std::uint32_t frame, const PixelTarget& target);

    // The pixels of the page's picture (without the target's offsets) that the last paint()
    // drew: the smallest rectangle around every cell drawn, empty when none was.
    PixelRect drawn_area() const { return drawn_area_; }

  private:
    struct Frame;  // what one paint() works with

    int paint_text(const img_struct& page, std::uint32_t frame, const PixelTarget& target);
    int paint_pixels(const img_struct& page, const PixelTarget& target);
    template <bool kBlinkChanged, bool kForced>
    int scan_cells(const Frame& f);
    // How one cell is drawn in this frame.
    struct Ink {
        const std::uint8_t* glyph = nullptr;  // its row bytes
        std::uint32_t background = 0;
        std::uint32_t difference = 0;        // foreground ^ background
        std::uint32_t character_colour = 0;  // the cursor's colour
    };
    // Reads cell `index` and stores it in the cache.
    Ink take_cell(const Frame& f, int index);
    // Draws cell `index`, at column `col` and row `row` counted from 0.
    void draw_cell(const Frame& f, int index, int col, int row);
    void draw_cursor(const Frame& f, const Ink& ink, int col, int row);
    template <int kWidth, int kLines = 0>
    static void draw_glyph(std::uint32_t* out, std::ptrdiff_t pitch, const Ink& ink,
                           int lines = kLines);

    std::vector<std::uint16_t> screen_last_;  // character | attribute << 8, per cell
    bool screen_last_valid_ = false;
    std::array<std::uint32_t, 16> last_palette_{};  // the colours a text page can show
    int drawn_cursor_index_ = -1;                   // the cell the cursor was drawn on; -1 for none
    CursorLines drawn_cursor_lines_{};
    bool last_blink_phase_ = false;
    PixelRect forced_{};              // pixels of the page's picture to redraw on the next frame
    bool cursor_cell_drawn_ = false;  // in this frame
    bool old_cursor_cell_drawn_ = false;  // in this frame
    // The cells drawn in this frame lie in these columns and rows.
    int drawn_left_ = 0;
    int drawn_top_ = 0;
    int drawn_right_ = -1;
    int drawn_bottom_ = -1;
    PixelRect drawn_area_{};
};

}  // namespace newcomer
