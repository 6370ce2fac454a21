// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/render_fixture.h"

#include <algorithm>
#include <memory>

#include "console/window/glyphs.h"
#include "console/window/palette.h"

namespace newcomer::testing {

// Builds text pages and 32-bit pictures in memory and reads drawn pictures back as characters. A
// TestPage owns its cells, two bytes each, character then attribute, stored row by row; its
// methods find a cell by the same 1-based formula. A PixelBuffer holds the pixels and lends them
// out through target(). Reading goes from read_rows, 16 pixels down at a time, through read_text,
// 8 pixels across, to read_char, which compares one cell with the glyph table.
TestPage::TestPage(int cols, int rows, int font) {
    page.cols = static_cast<std::uint16_t>(cols);
    page.rows = static_cast<std::uint16_t>(rows);
    page.font_id = font;
    const auto bytes = static_cast<std::size_t>(cols * rows * 2);
    page.own_cells = std::make_unique<std::atomic<std::uint8_t>[]>(bytes);
    // cells is a plain pointer into own_cells, so it holds only as long as that array does.
    page.cells = page.own_cells.get();
    for (std::size_t i = 0; i < bytes; i += 2) {
        page.cells[i].store(32);
        page.cells[i + 1].store(7);
    }
    for (std::size_t i = 0; i < 16; ++i)
        page.palette[i].store(palette_256[i]);
}

void TestPage::put(int row, int col, std::uint8_t character, std::uint8_t attribute) {
    // On an 80-column page, row 2, column 3 gives (80 + 2) * 2 = 164. Nothing is range-checked, so
    // the caller must stay within the page.
    const auto at = static_cast<std::size_t>(((row - 1) * page.cols + (col - 1)) * 2);
    page.cells[at].store(character);
    page.cells[at + 1].store(attribute);
}

void TestPage::print(int row, int col, std::string_view text, std::uint8_t attribute) {
    for (const char c : text)
        put(row, col++, static_cast<std::uint8_t>(c), attribute);
}

std::uint8_t TestPage::char_at(int row, int col) const {
    return page.cells[static_cast<std::size_t>(((row - 1) * page.cols + (col - 1)) * 2)].load();
}

std::uint8_t TestPage::attr_at(int row, int col) const {
    return page.cells[static_cast<std::size_t>(((row - 1) * page.cols + (col - 1)) * 2 + 1)].load();
}

std::vector<std::uint8_t> TestPage::cell_bytes() const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(page.cols * page.rows * 2));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = page.cells[i].load();
    return bytes;
}

PixelBuffer::PixelBuffer(int w, int h, int ox, int oy, std::uint32_t fill_rgb)
    : width(w),
      height(h),
      offset_x(ox),
      offset_y(oy),
      pixels(static_cast<std::size_t>(w * h), fill_rgb) {}

PixelTarget PixelBuffer::target() {
    // The target points into the pixel vector, so it must not outlive this buffer or a resize of
    // the vector.
    return {pixels.data(), width, height, width, offset_x, offset_y};
}

std::uint32_t PixelBuffer::at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * width + x)];
}

void PixelBuffer::set(int x, int y, std::uint32_t rgb) {
    pixels[static_cast<std::size_t>(y * width + x)] = rgb;
}

void PixelBuffer::fill(const PixelRect& area, std::uint32_t rgb) {
    // The right and bottom edges are exclusive: x 8 with width 8 fills columns 8 to 15. The area
    // is not clipped to the picture.
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            set(x, y, rgb);
    }
}

int read_char(const PixelBuffer& picture, int x, int y) {
    if (x < 0 || y < 0 || x + 8 > picture.width || y + 16 > picture.height) return -1;
    // The cell's two colours; the one of its top-left pixel is taken as the background first.
    const std::uint32_t first = picture.at(x, y);
    std::uint32_t second = first;
    for (int py = 0; py < 16 && second == first; ++py) {
        for (int px = 0; px < 8; ++px) {
            const std::uint32_t rgb = picture.at(x + px, y + py);
            if (rgb != first) {
                second = rgb;
                break;
            }
        }
    }
    // A cell of one colour is a blank without a glyph search, so a solid block reads as 32 too.
    if (second == first) return 32;
    // The top-left pixel may belong to the glyph itself, so all codes are tried again with the
    // colours swapped.
    for (const std::uint32_t background : {first, second}) {
        for (int code = 0; code < kGlyphCount; ++code) {
            const std::uint8_t* glyph = charset8x16.data() + code * 128;
            bool match = true;
            for (int i = 0; i < 128 && match; ++i) {
                // A glyph has one byte per pixel, row by row: i = 19 is pixel 3 of row 2.
                const std::uint32_t rgb = picture.at(x + i % 8, y + i / 8);
                const bool is_background = rgb == background;
                const bool is_other = rgb == (background == first ? second : first);
                // A pixel of a third colour is neither of the two, and no glyph matches then.
                match = (is_background || is_other) && is_background == (glyph[i] == 0);
            }
            if (match) return code;
        }
    }
    return -1;
}

std::string read_text(const PixelBuffer& picture, int x, int y, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int code = read_char(picture, x + 8 * i, y);
        text += code < 0 ? '?' : static_cast<char>(code);
    }
    return text;
}

std::vector<std::string> read_rows(const PixelBuffer& picture) {
    std::vector<std::string> rows;
    // A strip lower than 16 pixels at the bottom is left out: a height of 400 gives 25 rows.
    for (int y = 0; y + 16 <= picture.height; y += 16) {
        rows.push_back(read_text(picture, 0, y, picture.width / 8));
    }
    return rows;
}

}  // namespace newcomer::testing
