// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a window picture back into text cells: both screen widths, glyphs that look alike,
// pictures that hold something other than text, and the screen dump a failing test prints.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/decoded_screen.h"
#include "tests/support/text_colours.h"

namespace newcomer::testing {
namespace {

// A glyph set made for these tests: every code draws its own bitmap (row 0 holds the code,
// row 1 a fixed pattern), except the blanks 0, 32 and 255, the full block 219, the bullet 7
// and its inverse 8, and 205, a horizontal bar that reads the same when doubled in width.
constexpr std::uint8_t bullet = 7, inverse_bullet = 8, full_block = 219, bar = 205;

std::array<std::uint8_t, 256 * 128> make_charset() {
    std::array<std::uint8_t, 256 * 128> set{};
    const auto put_row = [&](int code, int y, std::uint8_t bits) {
        for (int x = 0; x < 8; ++x)
            set[static_cast<std::size_t>(code * 128 + y * 8 + x)] = (bits & (0x80 >> x)) ? 1 : 0;
    };
    for (int code = 0; code < 256; ++code) {
        std::array<std::uint8_t, 16> rows{};
        if (code == 0 || code == 32 || code == 255) {
            // blank
        } else if (code == full_block) {
            rows.fill(0xFF);
        } else if (code == bullet || code == inverse_bullet) {
            rows[6] = rows[9] = 0x18;
            rows[7] = rows[8] = 0x3C;
            if (code == inverse_bullet) {
                for (auto& r : rows)
                    r = static_cast<std::uint8_t>(~r);
            }
        } else if (code == bar) {
            rows[7] = rows[9] = 0xFF;
        } else {
            rows[0] = static_cast<std::uint8_t>(code);
            rows[1] = 0x5A;
        }
        for (int y = 0; y < 16; ++y)
            put_row(code, y, rows[static_cast<std::size_t>(y)]);
    }
    return set;
}

const GlyphSet& glyphs() {
    static const std::array<std::uint8_t, 256 * 128> charset = make_charset();
    static const GlyphSet set{charset};
    return set;
}

// Paints cells as the window shows them: `scale` 2 doubles every glyph pixel in width.
class Painter {
  public:
    Painter(int cols, int rows, int scale) : scale_(scale) {
        picture.width = cols * 8 * scale;
        picture.height = rows * 16;
        picture.rgb.assign(static_cast<std::size_t>(picture.width * picture.height),
                           text_colours_rgb[0]);
    }
    void put(int row, int col, std::uint8_t ch, int fg, int bg) {
        const auto& rows = glyphs().rows_of(ch);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8 * scale_; ++x) {
                const bool set = rows[static_cast<std::size_t>(y)] & (0x80 >> (x / scale_));
                pixel((col - 1) * 8 * scale_ + x, (row - 1) * 16 + y) =
                    text_colours_rgb[static_cast<std::size_t>(set ? fg : bg)];
            }
        }
    }
    void print(int row, int col, const std::string& text, int fg, int bg) {
        for (std::size_t i = 0; i < text.size(); ++i)
            put(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), fg, bg);
    }
    std::uint32_t& pixel(int x, int y) {
        return picture.rgb[static_cast<std::size_t>(y * picture.width + x)];
    }

    Picture picture;

  private:
    int scale_;
};

TEST(DecodedScreen, ReadsBothScreenWidths) {
    struct Case {
        int cols, scale;
    };
    for (const Case c : {Case{80, 1}, Case{40, 2}}) {
        SCOPED_TRACE(c.cols);
        Painter p(c.cols, 25, c.scale);
        p.print(1, 3, "INVENTORY", 7, 0);
        p.print(25, c.cols - 4, "12345", 14, 1);
        const auto screen = decode_screen(p.picture, glyphs());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->cols(), c.cols);
        EXPECT_EQ(screen->rows(), 25);
        EXPECT_EQ(screen->unknown_cells(), 0);
        EXPECT_TRUE(screen->shows(1, 3, "INVENTORY", 7, 0));
        EXPECT_TRUE(screen->shows(25, c.cols - 4, "12345", 14, 1));
        EXPECT_FALSE(screen->shows(25, c.cols - 4, "12345", 7, 1));  // wrong foreground
        EXPECT_EQ(screen->text(1).substr(0, 12), "  INVENTORY ");
        EXPECT_EQ(screen->find("VENT"), (std::pair{1, 5}));
        EXPECT_EQ(screen->find("2345"), (std::pair{25, c.cols - 3}));
        EXPECT_FALSE(screen->find("INVENTORY1"));
        EXPECT_TRUE(screen->row_blank(2, 0));
        EXPECT_FALSE(screen->row_blank(1, 0));
    }
}

TEST(DecodedScreen, AskedLayoutIsKept) {
    Painter p(80, 25, 1);
    EXPECT_EQ(decode_screen(p.picture, glyphs(), Layout::cols40)->cols(), 40);
    EXPECT_EQ(decode_screen(p.picture, glyphs(), Layout::cols80)->cols(), 80);
    EXPECT_EQ(decode_screen(p.picture, glyphs())->cols(), 80);  // a blank screen reads as 80
}

TEST(DecodedScreen, DoubledBarsReadAsFortyColumns) {
    // Each doubled bar is also two 80-column bars; the reading with fewer glyphs wins.
    Painter p(40, 25, 2);
    for (int col = 1; col <= 40; ++col)
        p.put(3, col, bar, 15, 1);
    const auto screen = decode_screen(p.picture, glyphs());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cols(), 40);
}

TEST(DecodedScreen, CellsThatLookTheSameMatch) {
    Painter p(80, 25, 1);
    p.put(1, 1, 0, 7, 0);                // glyph 0: a blank black cell
    p.put(1, 2, 255, 7, 0);              // glyph 255: the same
    p.put(1, 3, full_block, 4, 0);       // a full block in red: a red blank
    p.put(1, 4, bullet, 15, 1);          // white bullet on blue
    p.put(1, 5, inverse_bullet, 1, 15);  // the inverse bullet with swapped colours
    p.put(1, 6, 'A', 3, 3);              // foreground as background: a cyan blank
    const auto screen = decode_screen(p.picture, glyphs(), Layout::cols80);
    ASSERT_TRUE(screen);

    EXPECT_TRUE(screen->shows(1, 1, "  ", 7, 0));
    EXPECT_TRUE(screen->shows(1, 1, " ", 12, 0)) << "a blank has no foreground to compare";
    EXPECT_TRUE(screen->shows(1, 3, " ", std::nullopt, 4));
    EXPECT_TRUE(screen->shows(1, 3, "\xDB", 4, std::nullopt));
    EXPECT_TRUE(screen->shows(1, 4, "\x07", 15, 1));
    EXPECT_TRUE(screen->shows(1, 4, "\x08", 1, 15));
    EXPECT_TRUE(screen->shows(1, 5, "\x07", 15, 1));
    EXPECT_TRUE(screen->shows(1, 6, " ", std::nullopt, 3));
    EXPECT_FALSE(screen->shows(1, 4, "\x07", 1, 15));
    EXPECT_EQ(screen->cell(1, 4), screen->cell(1, 5));
    // A blank shows no character, whatever colours a check leaves open.
    EXPECT_FALSE(screen->shows(1, 6, "A"));
    EXPECT_FALSE(screen->shows(1, 1, "A", std::nullopt, 0));
    EXPECT_FALSE(screen->shows(1, 3, "A", 4, std::nullopt));

    EXPECT_TRUE(glyphs().same_picture({32, 7, 0}, {0, 15, 0}));
    EXPECT_FALSE(glyphs().same_picture({32, 7, 0}, {32, 7, 1}));
    EXPECT_FALSE(glyphs().same_picture({'A', 7, 0}, {'B', 7, 0}));
}

TEST(DecodedScreen, CellsWithoutAGlyphAreUnknown) {
    Painter p(80, 25, 1);
    p.print(1, 1, "ABCD", 7, 0);
    p.pixel(0, 0) = 0x123456;               // not a text colour
    p.pixel(8, 1) = text_colours_rgb[4];    // a third colour in the cell of "B"
    p.pixel(16, 15) = text_colours_rgb[7];  // "C" with a stray pixel: no glyph draws that
    const auto screen = decode_screen(p.picture, glyphs(), Layout::cols80);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->unknown_cells(), 3);
    for (int col = 1; col <= 3; ++col)
        EXPECT_FALSE(screen->cell(1, col).known) << col;
    EXPECT_TRUE(screen->shows(1, 4, "D", 7, 0));
    EXPECT_FALSE(screen->shows(1, 1, "A"));
}

TEST(DecodedScreen, UnevenDoublingIsNotAFortyColumnScreen) {
    Painter p(80, 25, 1);
    p.print(10, 1, "HELLO", 7, 0);  // glyph pixels not in pairs
    const auto screen = decode_screen(p.picture, glyphs());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cols(), 80);
    EXPECT_GT(decode_screen(p.picture, glyphs(), Layout::cols40)->unknown_cells(), 0);
}

TEST(DecodedScreen, PictureOfNoWholeNumberOfCells) {
    Picture odd;
    odd.width = 644;
    odd.height = 400;
    odd.rgb.assign(644 * 400, 0);
    EXPECT_FALSE(decode_screen(odd, glyphs()));
    odd.width = 640;
    odd.height = 390;
    odd.rgb.resize(640 * 390);
    EXPECT_FALSE(decode_screen(odd, glyphs()));
}

TEST(DecodedScreen, FailureShowsTheScreenWithItsColours) {
    Painter p(80, 25, 1);
    p.print(25, 1, "Press any key", 7, 0);
    p.put(1, 80, 0xCD, 15, 1);
    p.print(2, 1, " AB ", 0, 3);  // a highlighted option: its blanks take the text's colour
    const auto screen = decode_screen(p.picture, glyphs());
    ASSERT_TRUE(screen);
    const std::string dump = screen->describe();
    EXPECT_NE(dump.find("25 |Press any key" + std::string(67, ' ') + "| 7/0x80\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find(" 1 |" + std::string(79, ' ') + "\u2550| 0/0x79 15/1x1\n"),
              std::string::npos)
        << dump;

    EXPECT_NE(dump.find(" 2 | AB " + std::string(76, ' ') + "| 0/3x4 0/0x76\n"), std::string::npos)
        << dump;

    const auto failure = screen->shows(25, 1, "Press any KEY", 7, 0);
    EXPECT_FALSE(failure);
    EXPECT_NE(std::string(failure.message()).find("column 11 shows 'k' 7/0"), std::string::npos)
        << failure.message();
    EXPECT_NE(std::string(failure.message()).find("25 |Press any key"), std::string::npos);
    EXPECT_FALSE(screen->shows(25, 70, "TOO LONG TO FIT"));
}

}  // namespace
}  // namespace newcomer::testing
