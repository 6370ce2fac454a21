// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pages and pixel buffers for drawing tests without a window: a text page with cells of its
// own, a 32-bit picture to draw it into, and a reader that turns 8 x 16 pixel cells of a picture
// back into characters with the program's own glyph table.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen/text_page.h"
#include "console/window/pixel_target.h"

namespace newcomer::testing {

// A text page as a new screen has it: spaces in light grey on black, the sixteen text colours,
// the cursor hidden on lines 4 to 4.
class TestPage {
  public:
    TestPage(int cols, int rows, int font);

    img_struct page;

    // Cells by 1-based row and column.
    void put(int row, int col, std::uint8_t character, std::uint8_t attribute);
    void print(int row, int col, std::string_view text, std::uint8_t attribute);
    std::uint8_t char_at(int row, int col) const;
    std::uint8_t attr_at(int row, int col) const;
    // Every cell's character and attribute, for checking that nothing changed them.
    std::vector<std::uint8_t> cell_bytes() const;
};

// A picture of `width` x `height` pixels; the page's picture starts at the offsets.
class PixelBuffer {
  public:
    PixelBuffer(int width, int height, int offset_x = 0, int offset_y = 0,
                std::uint32_t fill = 0x000000);

    PixelTarget target();
    std::uint32_t at(int x, int y) const;
    void set(int x, int y, std::uint32_t rgb);
    void fill(const PixelRect& area, std::uint32_t rgb);

    int width;
    int height;
    int offset_x;
    int offset_y;
    std::vector<std::uint32_t> pixels;

    friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;
};

// The character drawn in the 8 x 16 cell at pixel (x, y) in any two colours: the lowest code
// whose glyph matches (32 for a cell of one colour), or -1 when the cell shows no glyph.
int read_char(const PixelBuffer& picture, int x, int y);
// The characters of `count` cells from pixel (x, y) rightwards; '?' where none matches.
std::string read_text(const PixelBuffer& picture, int x, int y, int count);
// Every row of a picture read as 8 x 16 cells, from its top-left pixel.
std::vector<std::string> read_rows(const PixelBuffer& picture);

}  // namespace newcomer::testing
