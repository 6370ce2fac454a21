// SPDX-License-Identifier: GPL-2.0-or-later
// The cell painter: glyphs and colours of each font, blinking, the cursor, the render cache that
// redraws only what changed, and clearing after a re-created screen.

#include "console/window/cell_painter.h"

#include <gtest/gtest.h>

#include "console/window/glyphs.h"
#include "console/window/palette.h"
#include "tests/support/render_fixture.h"

namespace newcomer {
namespace {

using testing::PixelBuffer;
using testing::TestPage;

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kLightGrey = 0xAAAAAA;
constexpr std::uint32_t kRed = 0xAA0000;

// Frames whose cursor and blink phases are both off.
constexpr std::uint32_t kQuietFrame = 1;

// The cell of each font as it must appear in the picture: 8 pixels wide for 80 columns, 16 for
// 40 (each glyph pixel doubled); 16, 14 or 8 pixels high for 25, 43 or 50 rows.
struct FontCell {
    int font, width, height;
};
constexpr FontCell kFontCells[] = {{16, 8, 16},  {17, 16, 16}, {14, 8, 14},
                                   {15, 16, 14}, {8, 8, 8},    {9, 16, 8}};

FontCell cell_of(int font) {
    for (const FontCell& cell : kFontCells) {
        if (cell.font == font) return cell;
    }
    ADD_FAILURE() << "no font " << font;
    return {font, 8, 16};
}

// Checks the cell at 1-based (row, col) of a page in `font` against glyph `code` of the font's
// glyph set: `fg` where the glyph is set, `bg` elsewhere, at the place and size the font's cell
// takes in the picture.
void expect_glyph(const PixelBuffer& picture, int font, int row, int col, std::uint8_t code,
                  std::uint32_t fg, std::uint32_t bg) {
    const FontCell cell = cell_of(font);
    const int width = cell.width;
    const int height = cell.height;
    const bool doubled = width == 16;
    const std::uint8_t* glyph =
        height == 8 ? charset8x8.data() + code * 64
                    : charset8x16.data() + code * 128 + (height == 14 ? 8 : 0);  // rows 1-14
    const int x0 = picture.offset_x + (col - 1) * width;
    const int y0 = picture.offset_y + (row - 1) * height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int glyph_x = doubled ? x / 2 : x;
            const std::uint32_t expected = glyph[y * 8 + glyph_x] != 0 ? fg : bg;
            ASSERT_EQ(picture.at(x0 + x, y0 + y), expected)
                << "font " << font << ", glyph " << int{code} << ", pixel " << x << "," << y;
        }
    }
}

TEST(ContentSize, CellsTimesFontCellForTextPagesPixelsForPixelPages) {
    struct Case {
        int cols, rows, font;
        PixelSize expected;
    };
    const Case cases[] = {
        {80, 25, 16, {640, 400}}, {40, 25, 17, {640, 400}}, {80, 43, 14, {640, 602}},
        {40, 43, 15, {640, 602}}, {80, 50, 8, {640, 400}},  {40, 50, 9, {640, 400}},
        {80, 25, 3, {0, 0}},  // no such font
    };
    for (const Case& c : cases) {
        TestPage page(c.cols, c.rows, c.font);
        EXPECT_EQ(content_size(page.page), c.expected)
            << c.cols << "x" << c.rows << " font " << c.font;
    }
    img_struct pixel_page;
    pixel_page.text_page = 0;
    pixel_page.cols = 640;
    pixel_page.rows = 200;
    pixel_page.font_id = 8;
    EXPECT_EQ(content_size(pixel_page), (PixelSize{640, 200}));
}

TEST(CellPainter, EveryFontDrawsItsGlyphSetAtItsCellSize) {
    // A 40-column glyph is 16 x 16 pixels: the 8 x 16 glyph with every pixel doubled in width.
    for (const auto& [font, width, height] : kFontCells) {
        const int cols = width == 16 ? 40 : 80;
        const int rows = height == 8 ? 50 : 25;
        TestPage page(cols, rows, font);
        page.put(1, 1, 'A', 0x07);
        page.put(2, 3, 201, 0x1E);  // double top-left corner, yellow on blue
        page.put(rows, cols, 'z', 0x4F);
        const PixelSize size = content_size(page.page);
        PixelBuffer picture(size.width, size.height);
        CellPainter painter;
        EXPECT_EQ(painter.paint(page.page, kQuietFrame, picture.target()), cols * rows);
        expect_glyph(picture, font, 1, 1, 'A', kLightGrey, kBlack);
        expect_glyph(picture, font, 2, 3, 201, palette_256[14], palette_256[1]);
        expect_glyph(picture, font, rows, cols, 'z', palette_256[15], palette_256[4]);
        expect_glyph(picture, font, 1, 2, ' ', kLightGrey, kBlack);
    }
}

TEST(CellPainter, ColoursComeFromThePagePalette) {
    TestPage page(40, 25, 17);
    page.print(3, 5, "HI", 0x3C);  // light red on cyan
    PixelBuffer picture(640, 400);
    CellPainter painter;
    painter.paint(page.page, kQuietFrame, picture.target());
    expect_glyph(picture, 17, 3, 5, 'H', palette_256[12], palette_256[3]);

    // A changed palette entry redraws every cell in the new colour.
    page.page.palette[12].store(0x123456);
    EXPECT_EQ(painter.paint(page.page, kQuietFrame + 1, picture.target()), 40 * 25);
    expect_glyph(picture, 17, 3, 5, 'H', 0x123456, palette_256[3]);
    expect_glyph(picture, 17, 3, 6, 'I', 0x123456, palette_256[3]);
}

TEST(CellPainter, BlinkingTextVanishesEveryOtherEightFrames) {
    TestPage page(40, 25, 17);
    page.put(10, 20, 'A', 0x84);  // blinking red on black
    PixelBuffer picture(640, 400);
    CellPainter painter;
    for (std::uint32_t frame = 0; frame < 40; ++frame) {
        const int drawn = painter.paint(page.page, frame, picture.target());
        const bool off_phase = (frame / 8) % 2 == 1;
        expect_glyph(picture, 17, 10, 20, 'A', off_phase ? kBlack : kRed, kBlack);
        // After the first frame only the blinking cell is redrawn, when its phase turns.
        if (frame > 0) {
            EXPECT_EQ(drawn, frame % 8 == 0 ? 1 : 0) << "frame " << frame;
        }
    }
}

TEST(CellPainter, IdleFramesDrawNothingAndChangedCellsAreRedrawnAlone) {
    TestPage page(40, 25, 17);
    page.print(1, 1, "INVENTORY", 0x07);
    page.put(25, 40, 'Q', 0x84);
    PixelBuffer picture(640, 400);
    CellPainter painter;
    EXPECT_EQ(painter.paint(page.page, 1, picture.target()), 1000);
    EXPECT_EQ(painter.paint(page.page, 2, picture.target()), 0);

    page.print(5, 10, "KEY", 0x03);
    page.put(1, 1, 'i', 0x07);
    page.put(2, 2, ' ', 0x07);  // written with what it already held: no change
    EXPECT_EQ(painter.paint(page.page, 3, picture.target()), 4);
    expect_glyph(picture, 17, 5, 10, 'K', palette_256[3], kBlack);
    expect_glyph(picture, 17, 1, 1, 'i', kLightGrey, kBlack);
    EXPECT_EQ(painter.paint(page.page, 3, picture.target()), 0);

    // The picture equals one drawn from scratch.
    PixelBuffer fresh(640, 400);
    CellPainter fresh_painter;
    fresh_painter.paint(page.page, 3, fresh.target());
    EXPECT_EQ(picture, fresh);
}

TEST(CellPainter, DrawnAreaSurroundsTheCellsOfTheLastFrame) {
    TestPage page(40, 25, 17);
    PixelBuffer picture(800, 600, 80, 100);  // the area leaves out the target's offsets
    CellPainter painter;
    painter.paint(page.page, kQuietFrame, picture.target());
    EXPECT_EQ(painter.drawn_area(), (PixelRect{0, 0, 640, 400}));
    painter.paint(page.page, kQuietFrame, picture.target());
    EXPECT_TRUE(painter.drawn_area().empty());

    // Cells at column 3 of row 2 and column 10 of row 5: 16 x 16 pixels each.
    page.put(2, 3, 'A', 0x07);
    page.put(5, 10, 'B', 0x07);
    EXPECT_EQ(painter.paint(page.page, kQuietFrame, picture.target()), 2);
    EXPECT_EQ(painter.drawn_area(), (PixelRect{2 * 16, 1 * 16, 8 * 16, 4 * 16}));

    // An 80-column cell is 8 pixels wide.
    TestPage wide(80, 25, 16);
    PixelBuffer wide_picture(640, 400);
    CellPainter wide_painter;
    wide_painter.paint(wide.page, kQuietFrame, wide_picture.target());
    wide.put(25, 80, 'Z', 0x07);
    wide_painter.paint(wide.page, kQuietFrame, wide_picture.target());
    EXPECT_EQ(wide_painter.drawn_area(), (PixelRect{79 * 8, 24 * 16, 8, 16}));
}

TEST(CellPainter, CursorFollowsItsPhaseAndPosition) {
    TestPage page(80, 25, 16);
    page.print(1, 1, "AB", 0x0E);  // yellow on black
    page.page.cursor_visible.store(1);
    page.page.cursor_row.store(1);
    page.page.cursor_col.store(2);
    PixelBuffer picture(640, 400);
    CellPainter painter;

    // Frames 0-3: cursor off; 4-7: on, drawn over row 14 of the cell in the character's colour.
    painter.paint(page.page, 0, picture.target());
    expect_glyph(picture, 16, 1, 2, 'B', palette_256[14], kBlack);
    EXPECT_EQ(painter.paint(page.page, 4, picture.target()), 1);
    for (int x = 8; x < 16; ++x) {
        EXPECT_EQ(picture.at(x, 14), palette_256[14]) << x;
        EXPECT_EQ(picture.at(x, 15), kBlack) << x;
    }
    EXPECT_EQ(picture.at(0, 14), kBlack);

    // Moving the cursor redraws the cell it left and the one it reached.
    page.page.cursor_col.store(1);
    EXPECT_EQ(painter.paint(page.page, 5, picture.target()), 2);
    expect_glyph(picture, 16, 1, 2, 'B', palette_256[14], kBlack);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(picture.at(x, 14), palette_256[14]) << x;
    EXPECT_EQ(painter.paint(page.page, 6, picture.target()), 0);
    EXPECT_EQ(painter.paint(page.page, 8, picture.target()), 1);  // phase off again
    expect_glyph(picture, 16, 1, 1, 'A', palette_256[14], kBlack);

    // A hidden cursor is never drawn.
    page.page.cursor_visible.store(0);
    painter.paint(page.page, 12, picture.target());
    expect_glyph(picture, 16, 1, 1, 'A', palette_256[14], kBlack);
}

TEST(CellPainter, RedrawAfterInvalidationClearsTheWholePictureFirst) {
    // An 80-column screen in a larger full-screen picture, then a 40-column one: nothing of the
    // old picture may remain, inside or outside the new cells.
    TestPage wide(80, 25, 16);
    wide.print(1, 1, std::string(80, 'X'), 0x70);
    PixelBuffer picture(800, 600, 80, 100);
    CellPainter painter;
    painter.paint(wide.page, kQuietFrame, picture.target());
    picture.fill({0, 0, 800, 50}, 0x123456);  // something left over outside the page too

    TestPage narrow(40, 25, 17);
    narrow.print(25, 1, "PRESS ANY KEY", 0x07);
    painter.invalidate();
    EXPECT_EQ(painter.paint(narrow.page, kQuietFrame, picture.target()), 1000);

    PixelBuffer fresh(800, 600, 80, 100, 0x000000);
    CellPainter fresh_painter;
    fresh_painter.paint(narrow.page, kQuietFrame, fresh.target());
    EXPECT_EQ(picture, fresh);
}

TEST(CellPainter, ForcedAreaRedrawsTheCellsUnderIt) {
    TestPage page(40, 25, 17);
    page.print(12, 10, "JEWEL ROOM", 0x03);
    PixelBuffer picture(640, 400);
    CellPainter painter;
    painter.paint(page.page, kQuietFrame, picture.target());
    const PixelBuffer before = picture;

    // Something drew over the picture without changing any cell. Pixels x 140-229 and
    // y 170-209 overlap columns 9-15 and rows 11-14 of 16 x 16-pixel cells.
    const PixelRect covered{140, 170, 90, 40};
    picture.fill(covered, 0xFFFFFF);
    EXPECT_EQ(painter.paint(page.page, kQuietFrame, picture.target()), 0);  // unnoticed
    painter.force_redraw(covered);
    EXPECT_EQ(painter.paint(page.page, kQuietFrame, picture.target()), 7 * 4);
    EXPECT_EQ(picture, before);
    EXPECT_EQ(painter.paint(page.page, kQuietFrame, picture.target()), 0);  // done once
}

TEST(CellPainter, PageLargerThanThePictureIsNotDrawn) {
    TestPage page(80, 25, 16);
    PixelBuffer picture(640, 400, 1, 0, 0x123456);  // one pixel too far right
    CellPainter painter;
    EXPECT_EQ(painter.paint(page.page, kQuietFrame, picture.target()), 0);
    EXPECT_EQ(picture.at(0, 0), 0x123456u);
}

}  // namespace
}  // namespace newcomer
