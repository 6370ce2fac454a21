// SPDX-License-Identifier: GPL-2.0-or-later
// The text screen: page records in video memory, re-creation by mode and width changes, colours,
// clearing, the cursor, printing with its wrapping and scrolling rules, the control bytes, the
// strings built for printing, the errors, and the display hand-off with a renderer thread.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "console/text_screen/text_colours.h"
#include "console/text_screen/text_screen.h"
#include "tests/support/drawn_screen.h"
#include "tests/support/poll_until.h"

namespace newcomer {
namespace {

using namespace std::chrono_literals;

using testing::poll_until;

// Everything an operation could change: the video memory and the write page's record.
struct ScreenState {
    // A plain copy of the video memory's bytes, so a stray write to a page other than the active
    // one shows up too. Cells that a page owns outside video memory are not in it.
    std::vector<std::uint8_t> video;
    int cols, rows, font, mode, text_page;
    std::uint32_t fg, bg;
    int view_top, view_bottom, cursor_row, cursor_col, wrap_pending;
    int cursor_visible, cursor_start, cursor_end;
    // Steps when the screen is re-created, so a re-creation that happens to give the same blank
    // page still makes two states differ.
    std::uint32_t generation;

    // The defaulted comparison covers each member, the vector by its contents. A field added here
    // takes part at once, but it tells something only when state() fills it.
    bool operator==(const ScreenState&) const = default;
};

// Gives each test a text page of 80 x 25 and short forms of the calls. The last argument of the
// sub_ calls is a bit mask of the arguments that were passed; the others are ignored, whatever
// their value.
class TextScreenTest : public ::testing::Test {
  protected:
    // For sub_screen the mask is 1 for the mode, 4 for the active page and 8 for the visual page.
    // Here the mode alone is passed.
    void SetUp() override { screen.sub_screen(0, 0, 0, 0, 0, 1); }

    img_struct& page() { return screen.write_page(); }
    int cursor_row() { return page().cursor_row.load(); }
    int cursor_col() { return page().cursor_col.load(); }
    // Mask 1 is the row and 2 the column, so 3 passes both; 4 and 8 would pass the cursor's
    // visibility and its shape.
    void locate(int row, int column) { screen.sub_locate(row, column, 0, 0, 0, 3); }
    void print(std::string_view text, bool newline = false) { screen.sub_print(text, newline); }
    // Mask 1 passes the columns alone, so the 0 for the rows is not looked at. With mask 2 or 3 a
    // 0 there would be error 5.
    void set_width(int columns) { screen.sub_width(0, columns, 0, 1); }
    // Rows and columns count from 1, while substr counts from 0. The column may not lie more than
    // one past the row's end, or substr throws.
    std::string text_at(int row, int column, int length) {
        return screen.row_text(row).substr(static_cast<std::size_t>(column - 1),
                                           static_cast<std::size_t>(length));
    }
    // Writes the letter 'A' + row - 1 across every row, leaving the cursor where it was.
    void fill_rows_with_letters() {
        // Writes to the cells directly, past sub_print: the cursor, the colours, a pending wrap
        // and the row_writes counts stay as they are. Row 1 becomes A, row 24 X and row 25 Y,
        // which the scrolling tests count on.
        const int rows = page().rows, cols = page().cols;
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                // A cell is two bytes, the character and then its attribute, and the rows follow
                // one another without a gap. At 80 columns row 2 column 1 is at byte ((2 - 1) * 80
                // + 0) * 2 = 160.
                auto* cell = page().cells + ((r - 1) * cols + (c - 1)) * 2;
                cell[0].store(static_cast<std::uint8_t>('A' + r - 1));
                // Yellow on blue, unlike the 0x07 of a fresh page, so that a test can tell a
                // cleared cell from one left alone by its attribute too.
                cell[1].store(0x1E);
            }
        }
    }

    // Takes the snapshot that the tests compare before and after a call to show that it changed
    // nothing. The page record is that of the write page at this moment, so selecting another page
    // between two snapshots may show as a difference.
    ScreenState state() {
        ScreenState s{};
        s.video.resize(LowMemory::kVideoSize);
        for (std::size_t i = 0; i < s.video.size(); ++i) {
            s.video[i] = cmem.load(LowMemory::kVideo + i);
        }
        const img_struct& p = screen.write_page();
        s.cols = p.cols;
        s.rows = p.rows;
        s.font = p.font_id;
        s.mode = p.mode;
        s.text_page = p.text_page;
        s.fg = p.fg_color;
        s.bg = p.bg_color;
        s.view_top = p.view_top;
        s.view_bottom = p.view_bottom;
        s.cursor_row = p.cursor_row.load();
        s.cursor_col = p.cursor_col.load();
        s.wrap_pending = p.wrap_pending;
        s.cursor_visible = p.cursor_visible.load();
        s.cursor_start = p.cursor_start.load();
        s.cursor_end = p.cursor_end.load();
        s.generation = screen.screen_generation();
        return s;
    }

    Lifecycle life;
    LowMemory cmem;
    DisplayHandoff handoff;
    // Must stay below the three objects it is built from, since members are constructed in the
    // order of their declaration and destroyed in reverse. The pages' cells point into cmem, which
    // therefore has to outlive the screen.
    TextScreen screen{life, cmem, handoff};
    MessageBoxSlot box_slot;  // no box open: the screen alone is drawn
};

// --- Creating the screen ----------------------------------------------------------------------

// The start-up screen as the window shows it, and what printing on it before anything is set
// looks like: a blank 80 x 25 screen, text from the top-left corner in light grey on black, no
// cursor, and lines that scroll at row 24, leaving the last row alone.
TEST_F(TextScreenTest, StartUpScreenIsABlank80By25Page) {
    // Draws the displayed page again at each call, so the three pictures below are of three
    // moments and an earlier one does not follow later printing.
    const auto drawn = [&] { return testing::drawn_screen(*screen.display_page(), box_slot); };
    const auto blank = drawn();
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->cols(), 80);
    EXPECT_EQ(blank->rows(), 25);
    for (int r = 1; r <= 25; ++r)
        EXPECT_TRUE(blank->row_blank(r, 0)) << "row " << r;

    print("READY", true);
    const auto ready = drawn();
    ASSERT_TRUE(ready);
    EXPECT_TRUE(ready->shows(1, 1, "READY", 7, 0));
    EXPECT_TRUE(ready->row_blank(2, 0)) << "a cursor shows on the next line";

    for (int line = 2; line <= 25; ++line)
        print("LINE " + std::to_string(line), true);
    const auto scrolled = drawn();
    ASSERT_TRUE(scrolled);
    EXPECT_TRUE(scrolled->shows(1, 1, "LINE 3 ", 7, 0)) << "two lines scrolled away";
    EXPECT_TRUE(scrolled->shows(22, 1, "LINE 24", 7, 0));
    EXPECT_TRUE(scrolled->shows(23, 1, "LINE 25", 7, 0));
    EXPECT_TRUE(scrolled->row_blank(24, 0));
    EXPECT_TRUE(scrolled->row_blank(25, 0)) << "printing wrote on the last row";

    // The whole 64 KB of video memory holds blank cells, beyond the eight pages too.
    EXPECT_EQ(cmem.load(LowMemory::kVideo + 65534), 32);
    EXPECT_EQ(cmem.load(LowMemory::kVideo + 65535), 7);
}

TEST_F(TextScreenTest, PagesLieInVideoMemoryAtTheirStride) {
    // The stride is columns * rows * 2 bytes, but the two usual text sizes are rounded up: 40 x 25
    // needs 2000 and gets 2048, 80 x 25 needs 4000 and gets 4096. Only pages that fit whole into
    // the 65536 bytes lie there: at 200 x 100 a second page would end at 80000, and at 255 x 255
    // the first one is already too big.
    const struct {
        int cols, rows, font;
        std::size_t stride, pages_in_video;
    } cases[] = {
        {40, 25, 17, 2048, 8}, {80, 25, 16, 4096, 8},   {80, 43, 14, 6880, 8},
        {40, 49, 15, 3920, 8}, {80, 50, 8, 8000, 8},    {40, 60, 9, 4800, 8},
        {1, 1, 17, 2, 8},      {200, 100, 8, 40000, 1}, {255, 255, 8, 130050, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cols << " x " << c.rows);
        // Mask 3 passes columns and rows. Neighbouring cases differ in size, so each call really
        // re-creates the screen; a size already in effect would leave the old pages.
        screen.sub_width(0, c.cols, c.rows, 3);
        ASSERT_FALSE(life.error_pending());
        TextScreen& s = screen;
        EXPECT_EQ(s.write_page().cols, c.cols);
        EXPECT_EQ(s.write_page().rows, c.rows);
        EXPECT_EQ(s.write_page().font_id, c.font);
        // The scrolling window ends one row above the last row, except on a screen of a single
        // row, where it has to keep that row.
        EXPECT_EQ(s.write_page().view_bottom, std::max(c.rows - 1, 1));
        for (std::int32_t k = 0; k < 8; ++k) {
            // Mask 12 selects page k as both the active and the visual page, so write_page() below
            // is page k.
            s.sub_screen(0, 0, k, k, 0, 12);
            const img_struct& p = s.write_page();
            if (static_cast<std::size_t>(k) < c.pages_in_video) {
                EXPECT_EQ(p.cells,
                          cmem.data(LowMemory::kVideo + static_cast<std::size_t>(k) * c.stride))
                    << "page " << k;
                EXPECT_EQ(p.cells[0].load(), 32);
                EXPECT_EQ(p.cells[1].load(), 7);
            } else {
                // A page that does not fit has cells of its own, and these start as zero bytes,
                // not as the blank of 32 and 7 found in video memory.
                ASSERT_NE(p.own_cells, nullptr) << "page " << k;
                EXPECT_EQ(p.cells, p.own_cells.get());
                EXPECT_EQ(p.cells[0].load(), 0);
                EXPECT_EQ(p.cells[1].load(), 0);
            }
        }
        // Goes back to page 0, so that the next size is set from the same page as the first.
        s.sub_screen(0, 0, 0, 0, 0, 4);
    }
}

TEST_F(TextScreenTest, WidthChangeRecreatesTheScreen) {
    screen.sub_color(4, 1, 0, 3);
    print("HELLO");
    const std::uint32_t generation = screen.screen_generation();

    set_width(40);
    EXPECT_EQ(page().cols, 40);
    EXPECT_EQ(page().font_id, 17);
    EXPECT_EQ(page().fg_color, 7u);  // a colour set before the change is lost
    EXPECT_EQ(page().bg_color, 0u);
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 1);
    EXPECT_EQ(screen.row_text(1), std::string(40, ' '));
    // Exactly one step: the width change re-creates the screen once, not once for each thing it
    // resets.
    EXPECT_EQ(screen.screen_generation(), generation + 1);
}

TEST_F(TextScreenTest, WidthAlreadyInEffectChangesNothing) {
    set_width(40);
    screen.sub_color(4, 0, 0, 3);
    print("KEEP");
    const ScreenState before = state();
    // The zeros stand in places that the mask leaves out. Each call asks for the 40 x 25 already
    // there, by columns, by rows and by both.
    const struct {
        std::int32_t columns, rows;
        unsigned passed;
    } cases[] = {{40, 0, 1}, {0, 25, 2}, {40, 25, 3}};
    for (const auto& c : cases) {
        screen.sub_width(0, c.columns, c.rows, c.passed);
        // The state holds the generation as well, so clearing and restoring the page would not
        // pass for doing nothing.
        EXPECT_EQ(state(), before) << "columns " << c.columns << " rows " << c.rows;
    }
    EXPECT_EQ(text_at(1, 1, 4), "KEEP");
}

TEST_F(TextScreenTest, FontFollowsRowsAndColumns) {
    // The cases sit on both sides of each limit: the font changes at 43 rows and again at 50, and
    // 41 columns already count as wide. At 40 columns or fewer the number is one higher than for a
    // wide screen of the same rows: 17 for 16, 15 for 14, 9 for 8.
    const struct {
        int cols, rows, font;
    } cases[] = {{80, 42, 16}, {80, 43, 14}, {80, 49, 14}, {80, 50, 8},
                 {41, 25, 16}, {40, 42, 17}, {40, 43, 15}, {40, 50, 9}};
    for (const auto& c : cases) {
        screen.sub_width(0, c.cols, c.rows, 3);
        EXPECT_EQ(page().font_id, c.font) << c.cols << " x " << c.rows;
    }
}

TEST_F(TextScreenTest, ModeChanges) {
    print("STAYS");
    screen.sub_color(2, 1, 0, 3);
    const ScreenState before = state();
    screen.sub_screen(0, 0, 0, 0, 0, 1);  // mode 0 while mode 0 is current: nothing
    EXPECT_EQ(state(), before);

    screen.sub_screen(2, 0, 0, 0, 0, 1);
    // Holds for the mode 2 page only. After the return to text below, page() is asked again
    // instead of using this reference.
    const img_struct& pixels = page();
    EXPECT_EQ(pixels.text_page, 0);
    EXPECT_EQ(pixels.mode, 2);
    // On the pixel screen cols and rows count pixels, and pixels has one entry for each of the 640
    // * 200 = 128000.
    EXPECT_EQ(pixels.cols, 640);
    EXPECT_EQ(pixels.rows, 200);
    EXPECT_EQ(pixels.font_id, 8);
    // Colour 1 is an index into the page's own palette, where it is white on the black of colour
    // 0.
    EXPECT_EQ(pixels.fg_color, 1u);
    EXPECT_EQ(pixels.palette[0].load(), 0x000000u);
    EXPECT_EQ(pixels.palette[1].load(), 0xFFFFFFu);
    EXPECT_EQ(pixels.pixels.size(), 640u * 200u);
    EXPECT_EQ(screen.display_page(), &pixels);
    print("NOT DRAWN", true);  // nothing is drawn on the pixel screen
    EXPECT_FALSE(life.error_pending());

    screen.sub_screen(0, 0, 0, 0, 0, 1);  // back to text: 80 x 25, cleared, colours reset
    EXPECT_EQ(page().cols, 80);
    EXPECT_EQ(page().font_id, 16);
    EXPECT_EQ(page().fg_color, 7u);
    EXPECT_EQ(page().bg_color, 0u);
    EXPECT_EQ(screen.row_text(1), std::string(80, ' '));
}

TEST_F(TextScreenTest, TheGamesScreenSetUp) {
    // Colour 4 on 0, mode 2, mode 0, mode 0, 40 columns: a blank 40 x 25 screen in 7 on 0.
    screen.sub_color(4, 0, 0, 3);
    // Leaving for mode 2 makes the next call a real change back to text, which resets the colours.
    // The second mode 0 then finds its mode in effect and does nothing.
    screen.sub_screen(2, 0, 0, 0, 0, 1);
    screen.sub_screen(0, 0, 0, 0, 0, 1);
    screen.sub_screen(0, 0, 0, 0, 0, 1);
    set_width(40);
    EXPECT_EQ(page().cols, 40);
    EXPECT_EQ(page().rows, 25);
    EXPECT_EQ(page().font_id, 17);
    EXPECT_EQ(page().fg_color, 7u);
    // The way out: 80 columns, blank, 7 on 0.
    set_width(80);
    EXPECT_EQ(page().cols, 80);
    EXPECT_EQ(page().font_id, 16);
}

TEST_F(TextScreenTest, WidthFromThePixelScreenGoesBackToText) {
    screen.sub_screen(2, 0, 0, 0, 0, 1);
    // No mode is passed, yet the width change leaves mode 2: a width is a matter of text pages,
    // and the screen comes back as one in mode 0.
    set_width(40);
    EXPECT_EQ(page().text_page, 1);
    EXPECT_EQ(page().cols, 40);
    EXPECT_EQ(page().mode, 0);
}

TEST_F(TextScreenTest, SelectingPages) {
    screen.sub_screen(0, 0, 3, 0, 0, 4);  // an active page alone is shown too
    EXPECT_EQ(&page(), screen.display_page());
    print("ON THREE");
    screen.sub_screen(0, 0, 0, 5, 0, 8);  // a visual page alone leaves the active page
    EXPECT_EQ(screen.row_text(1).substr(0, 8), "ON THREE");
    // Page 0 was not written while page 3 was active, so its first row is still blank. With mask
    // 12 the shown page and the written page are the same again.
    screen.sub_screen(0, 0, 0, 0, 0, 12);
    EXPECT_EQ(text_at(1, 1, 8), std::string(8, ' '));
    EXPECT_EQ(screen.display_page(), &page());
}

// --- Colours -----------------------------------------------------------------------------------

TEST_F(TextScreenTest, ColourRules) {
    // The mask is 1 for the foreground, 2 for the background and 4 for the border. The attribute
    // takes the low four bits of the foreground, the low three of the background above them, and
    // the top bit when the foreground is 16 or more: 20 on 0 is 16 + 4, which gives 0x80 + 0x04 =
    // 0x84. The 99s are out of range, but they are not passed and so raise no error.
    const struct {
        std::uint32_t fg, bg;
        unsigned passed;
        std::uint8_t attribute;  // of a character printed afterwards
    } cases[] = {
        {4, 0, 3, 0x04},    // red on black
        {14, 1, 3, 0x1E},   // yellow on blue
        {7, 9, 3, 0x17},    // background 9 acts as 1
        {7, 15, 3, 0x77},   // 15 as 7
        {20, 0, 3, 0x84},   // 20: red, blinking
        {31, 7, 3, 0xFF},   // 31: white, blinking, on light grey
        {3, 99, 1, 0x03},   // foreground only: background stays black
        {99, 2, 2, 0x27},   // background only: foreground stays light grey
        {99, 99, 4, 0x07},  // the border alone changes nothing
        {99, 99, 0, 0x07},  // nothing passed: nothing happens
    };
    for (const auto& c : cases) {
        // Going through mode 2 gives each case a fresh page: colours 7 on 0, which the arguments
        // not passed fall back on, and the cursor at the top left, where the X is looked for.
        screen.sub_screen(2, 0, 0, 0, 0, 1);
        screen.sub_screen(0, 0, 0, 0, 0, 1);
        screen.sub_color(c.fg, c.bg, 0, c.passed);
        ASSERT_FALSE(life.error_pending());
        print("X");
        EXPECT_EQ(screen.attr_at(1, 1), c.attribute) << "fg " << c.fg << " bg " << c.bg;
    }
}

TEST_F(TextScreenTest, ColoursApplyToWhatComesAfter) {
    print("A");
    screen.sub_color(12, 0, 0, 3);
    print("B");
    // The attribute is stored in the cell when the character is printed, so a later colour does
    // not reach back to the A.
    EXPECT_EQ(screen.attr_at(1, 1), 0x07);
    EXPECT_EQ(screen.attr_at(1, 2), 0x0C);
}

// --- Clearing ----------------------------------------------------------------------------------

TEST_F(TextScreenTest, ClearKinds) {
    // Mask 1 passes the kind and 2 the fill colour. Kind 0 passed outright clears every row, while
    // a call with nothing passed clears the window and the last row, so the two are not the same
    // although kind is 0 in both.
    const struct {
        std::int32_t kind;
        unsigned passed;
        std::vector<int> cleared_rows;
    } cases[] = {
        {0, 0, {3, 4, 5, 6, 7, 8, 9, 10, 25}},  // the window and the last row
        {0, 1, {}},                             // every row (filled below)
        {2, 1, {3, 4, 5, 6, 7, 8, 9, 10}},      // the window only
        {1, 1, {}},                             // nothing on a text page
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " passed " << c.passed);
        std::vector<int> cleared = c.cleared_rows;
        if (c.kind == 0 && c.passed == 1) {
            for (int r = 1; r <= 25; ++r) {
                cleared.push_back(r);
            }
        }
        fill_rows_with_letters();
        // The window is narrowed in the page's record directly. Rows 11 to 24 are then neither in
        // the window nor the last row, which tells the kinds of clearing apart.
        page().view_top = 3;
        page().view_bottom = 10;
        // Row 7 lies inside the window, as a row given to sub_locate must unless it is the last
        // one. The cursor starts away from the corner it is expected in afterwards.
        locate(7, 7);
        screen.sub_cls(c.kind, 0, c.passed);
        ASSERT_FALSE(life.error_pending());
        // The cursor goes to the top of the window, not of the screen, and it does so even for
        // kind 1, which clears nothing here.
        EXPECT_EQ(cursor_row(), 3);
        EXPECT_EQ(cursor_col(), 1);
        for (int r = 1; r <= 25; ++r) {
            const bool blank = std::find(cleared.begin(), cleared.end(), r) != cleared.end();
            EXPECT_EQ(screen.row_text(r),
                      std::string(80, blank ? ' ' : static_cast<char>('A' + r - 1)))
                << "row " << r;
            EXPECT_EQ(screen.attr_at(r, 80), blank ? 0x07 : 0x1E) << "row " << r;
        }
    }
}

TEST_F(TextScreenTest, ClearWithTheDefaultWindowBlanksEverything) {
    fill_rows_with_letters();
    screen.sub_color(14, 1, 0, 3);
    // The default window is rows 1 to 24. Together with the last row, which this kind clears too,
    // that is the whole screen, in the colours 14 on 1 now set.
    screen.sub_cls(0, 0, 0);
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(screen.row_text(r), std::string(80, ' '));
        EXPECT_EQ(screen.attr_at(r, 1), 0x1E);
    }
    screen.sub_cls(0, 13, 2);  // a passed fill uses its low three bits: 13 -> 5
    EXPECT_EQ(screen.attr_at(25, 80), 0x5E);
}

TEST_F(TextScreenTest, ClearCancelsAPendingWrap) {
    set_width(40);
    print(std::string(40, '-'));
    // Forty characters fill row 1, but the cursor stays in column 40 and the move to row 2 waits
    // for the next print. Were the flag to survive the clear, TOP would start on row 2.
    ASSERT_EQ(page().wrap_pending, 1);
    screen.sub_cls(0, 0, 0);
    print("TOP");
    EXPECT_EQ(text_at(1, 1, 3), "TOP");
}

// --- Cursor ------------------------------------------------------------------------------------

TEST_F(TextScreenTest, LocateLimits) {
    set_width(40);
    // With 40 columns and the window of rows 1 to 24, row 25 is still allowed. The last two cases
    // have a 0 in the place that is not passed, which is neither checked nor used.
    const struct {
        std::int32_t row, column;
        unsigned passed;
        bool fails;
    } cases[] = {
        {1, 1, 3, false}, {24, 40, 3, false}, {25, 40, 3, false}, {25, 1, 1, false},
        {0, 1, 3, true},  {26, 1, 3, true},   {-1, 1, 1, true},   {1, 0, 3, true},
        {1, 41, 3, true}, {1, 41, 2, true},   {12, 0, 1, false},  {0, 12, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.column);
        locate(5, 5);
        // Taken after the cursor was put at 5, 5, so a failing call must leave it there and may
        // not set a good row before it refuses a bad column.
        const ScreenState before = state();
        screen.sub_locate(c.row, c.column, 0, 0, 0, c.passed);
        EXPECT_EQ(life.error_pending(), c.fails);
        if (c.fails) {
            EXPECT_EQ(life.pending_error(), 5);
            EXPECT_EQ(state(), before);
            // The error has to be cleared before the next case, because the screen's calls do
            // nothing while one is pending.
            life.clear_error();
        } else {
            EXPECT_EQ(cursor_row(), (c.passed & 1) ? c.row : 5);
            EXPECT_EQ(cursor_col(), (c.passed & 2) ? c.column : 5);
        }
    }
}

TEST_F(TextScreenTest, LocateWithinANarrowedWindow) {
    page().view_top = 3;
    page().view_bottom = 10;
    // A row is accepted inside the window, 3 to 10 here, or when it is the last row of the screen.
    // Row 24 is on the screen but in neither, so it fails.
    const struct {
        std::int32_t row;
        bool fails;
    } cases[] = {{2, true}, {3, false}, {10, false}, {11, true}, {24, true}, {25, false}};
    for (const auto& c : cases) {
        screen.sub_locate(c.row, 0, 0, 0, 0, 1);
        EXPECT_EQ(life.error_pending(), c.fails) << "row " << c.row;
        life.clear_error();
    }
}

TEST_F(TextScreenTest, CursorShapeOnEveryPage) {
    // Mask 12 passes the visibility (4) and the shape (8). It is set once, with page 0 active, and
    // the loop then finds it on each of the eight pages.
    screen.sub_locate(0, 0, 1, 6, 7, 12);
    for (std::int32_t k = 7; k >= 0; --k) {
        screen.sub_screen(0, 0, k, 0, 0, 4);
        EXPECT_EQ(page().cursor_visible.load(), 1);
        EXPECT_EQ(page().cursor_start.load(), 6);
        EXPECT_EQ(page().cursor_end.load(), 7);
    }
    // Visibility is 0 or 1 and the shape's lines go up to 31. The one bit 8 covers start and stop
    // together, so a bad value in either of them fails the call.
    const struct {
        std::int32_t visible, start, stop;
        unsigned passed;
    } failing[] = {{2, 0, 0, 4}, {-1, 0, 0, 4}, {0, 32, 0, 8}, {0, 0, 32, 8}, {0, -1, 4, 8}};
    for (const auto& f : failing) {
        const ScreenState before = state();
        screen.sub_locate(0, 0, f.visible, f.start, f.stop, f.passed);
        EXPECT_EQ(life.pending_error(), 5);
        EXPECT_EQ(state(), before);
        life.clear_error();
    }
}

TEST_F(TextScreenTest, LocateCancelsAPendingWrap) {
    set_width(40);
    print(std::string(40, '='));
    ASSERT_EQ(page().wrap_pending, 1);
    // Passes the column alone. Row 1 is kept, since the wrap to row 2 had not happened yet, and
    // the X goes to column 10 of the full line.
    screen.sub_locate(0, 10, 0, 0, 0, 2);
    print("X");
    EXPECT_EQ(screen.char_at(1, 10), 'X');
    EXPECT_EQ(cursor_row(), 1);
}

// --- Printing ----------------------------------------------------------------------------------

TEST_F(TextScreenTest, WrappingAtTheEndOfALine) {
    // The wrap happens when a character needs the next line, not when the last column is filled.
    // With 41 characters the first 40 leave it pending, and the last one goes to row 2 column 1
    // and the cursor to column 2. A closing new line right after a full line stands for the
    // pending wrap, so the cursor moves down once, not twice.
    const struct {
        const char* name;
        int start_col;
        int length;
        bool newline;
        int row, col, wrap_pending;
    } cases[] = {
        {"a whole line with a new line moves down once", 1, 40, true, 2, 1, 0},
        {"a whole line without one waits in column 40", 1, 40, false, 1, 40, 1},
        {"one character in the last column waits", 40, 1, false, 1, 40, 1},
        {"one more than the line wraps", 1, 41, false, 2, 2, 0},
        {"two lines exactly wait at the end of the second", 1, 80, false, 2, 40, 1},
        {"a short item stays on the line", 10, 5, false, 1, 15, 0},
        {"a short item with a new line", 10, 5, true, 2, 1, 0},
        {"the rest of the line with a new line", 31, 10, true, 2, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A width already in effect changes nothing, so the way to a blank 40-column page with the
        // cursor at the top left leads through 80 columns.
        set_width(80);
        set_width(40);
        locate(1, c.start_col);
        print(std::string(static_cast<std::size_t>(c.length), '#'), c.newline);
        EXPECT_EQ(cursor_row(), c.row);
        EXPECT_EQ(cursor_col(), c.col);
        EXPECT_EQ(page().wrap_pending, c.wrap_pending);
    }
}

TEST_F(TextScreenTest, PendingWrapResolvesOnTheNextPrint) {
    const struct {
        const char* name;
        const char* next;
        bool newline;
        int row, col;
    } cases[] = {
        {"the next text starts a new line", "X", false, 2, 2},
        {"an empty print without a new line keeps waiting", "", false, 1, 40},
        {"an empty print with a new line moves down once", "", true, 2, 1},
        {"text with a new line moves down twice", "X", true, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_width(80);
        set_width(40);
        print(std::string(40, '*'));
        print(c.next, c.newline);
        EXPECT_EQ(cursor_row(), c.row);
        EXPECT_EQ(cursor_col(), c.col);
        // Only the cases with some text have written a character, and that one must be at the
        // start of row 2 and not over the last star.
        if (c.next[0] != '\0') {
            EXPECT_EQ(screen.char_at(2, 1), 'X');
        }
    }
}

TEST_F(TextScreenTest, ScrollingKeepsTheLastRow) {
    const struct {
        const char* name;
        int from_row;
        bool newline;
        bool scrolls;
    } cases[] = {
        {"a new line from row 24", 24, true, true},
        {"a new line from row 25", 25, true, true},
        {"the last column of row 25 without a new line", 25, false, false},
        {"a new line from row 23", 23, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set_width(80);
        set_width(40);
        fill_rows_with_letters();
        screen.sub_color(2, 1, 0, 3);
        locate(c.from_row, 40);
        // From row 24 or 25 the new line scrolls rows 1 to 24 and puts the cursor on row 24.
        // Without one, the character in the last column of row 25 only leaves a wrap pending, so
        // nothing moves.
        print("!", c.newline);
        for (int r = 1; r <= 23; ++r) {
            // After a scroll each of these rows shows the letter of the row below it: row 23 shows
            // X, which was on row 24. Column 1 is compared, so the exclamation mark in column 40
            // does not matter.
            const char expected = static_cast<char>('A' + r - 1 + (c.scrolls ? 1 : 0));
            EXPECT_EQ(screen.char_at(r, 1), expected) << "row " << r;
        }
        if (c.scrolls) {
            EXPECT_EQ(screen.row_text(24), std::string(40, ' '));
            EXPECT_EQ(screen.attr_at(24, 1), 0x12);  // blank in the current colours
            EXPECT_EQ(cursor_row(), 24);
            EXPECT_EQ(cursor_col(), 1);
        }
        const std::string last_row = screen.row_text(25);
        EXPECT_EQ(last_row.substr(0, 39), std::string(39, 'Y'));  // row 25 keeps its contents
        // An exclamation mark printed on row 25 stays there, since the scroll does not take the
        // last row along.
        EXPECT_EQ(last_row[39], c.from_row == 25 ? '!' : 'Y');
    }
}

TEST_F(TextScreenTest, OneRowWindowBlanksItsRow) {
    // As the closing prompt does: a window of the last row alone.
    fill_rows_with_letters();
    // With top and bottom both at 25 the last row is the window. Its scroll has no row to move up,
    // so it comes down to blanking that row, and the cursor stays on it.
    page().view_top = 25;
    page().view_bottom = 25;
    locate(25, 1);
    print("", true);
    EXPECT_EQ(screen.row_text(25), std::string(80, ' '));
    // X is the letter filled into row 24, which lies outside the window and keeps its contents.
    EXPECT_EQ(screen.char_at(24, 1), 'X');
    EXPECT_EQ(cursor_row(), 25);
    print("Press any key to continue");
    EXPECT_EQ(text_at(25, 1, 25), "Press any key to continue");
}

// Each row's count of writes grows when the text screen writes its cells (a print, a clear, a
// scroll), and only then: whoever follows the screen reads only those rows again.
TEST_F(TextScreenTest, RowWritesCountWhatTheScreenWroteOnEachRow) {
    // The lambda returns a copy, not a reference to the page's vector. Otherwise before would
    // follow the screen and never differ from what came after.
    const auto counts = [&] { return page().row_writes; };
    // Gives the rows, counted from 1, whose counts differ. It reads both vectors up to the length
    // of the second, so they must come from a screen with the same number of rows.
    const auto grew = [](const std::vector<std::uint32_t>& before,
                         const std::vector<std::uint32_t>& after) {
        std::vector<int> rows;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i] != before[i]) rows.push_back(static_cast<int>(i) + 1);
        }
        return rows;
    };
    ASSERT_EQ(counts().size(), 25u);
    std::vector<std::uint32_t> before = counts();
    locate(3, 5);
    print("HELLO");
    EXPECT_EQ(grew(before, counts()), std::vector<int>{3});
    before = counts();
    locate(7, 1);  // moving the cursor writes nothing
    EXPECT_EQ(grew(before, counts()), std::vector<int>{});
    before = counts();
    // Clearing counts as a write even on rows that were blank already, so all 25 rows are
    // reported.
    screen.sub_cls(0, 0, 0);
    EXPECT_EQ(grew(before, counts()).size(), 25u);
    // A new line at the foot of the window scrolls it: every row of the window moved.
    before = counts();
    locate(24, 1);
    print("LAST", true);
    std::vector<int> window;
    for (int row = 1; row <= 24; ++row)
        window.push_back(row);
    // The lists must be equal, so row 25 showing up here would fail the test as well: it is no
    // part of the scroll.
    EXPECT_EQ(grew(before, counts()), window);
}

TEST_F(TextScreenTest, ControlBytesMoveTheCursor) {
    const struct {
        const char* name;
        std::uint8_t byte;
        int row, col;
        int expected_row, expected_col;
    } cases[] = {
        {"home", 11, 12, 30, 1, 1},
        {"right", 28, 5, 5, 5, 6},
        {"right past the end of a line", 28, 5, 40, 6, 1},
        {"right at the end of the window's last row", 28, 24, 40, 24, 40},
        {"right on the last row", 28, 25, 39, 25, 40},
        {"right at the end of the last row", 28, 25, 40, 25, 40},
        {"left", 29, 5, 5, 5, 4},
        {"left past the start of a line", 29, 5, 1, 4, 40},
        {"left at the top left", 29, 1, 1, 1, 1},
        {"left at the start of the last row", 29, 25, 1, 25, 1},
        {"left on the last row", 29, 25, 7, 25, 6},
        {"up", 30, 5, 5, 4, 5},
        {"up on the top row", 30, 1, 5, 1, 5},
        {"up on the last row", 30, 25, 5, 25, 5},
        {"down", 31, 5, 5, 6, 5},
        {"down on the window's last row", 31, 24, 5, 24, 5},
        {"down on the last row", 31, 25, 5, 25, 5},
        {"line feed", 10, 5, 5, 6, 1},
        {"carriage return", 13, 5, 5, 6, 1},
    };
    // Once is enough for all the cases, as the bytes write nothing and do not scroll. The last row
    // is a place of its own in the table: from it the cursor moves sideways only, except for home,
    // and it stops at both ends, where a row of the window passes on to its neighbour.
    set_width(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        locate(c.row, c.col);
        // Built from a count and one byte, so the string holds just the control byte. No new line
        // is asked for, and any movement comes from the byte itself.
        print(std::string(1, static_cast<char>(c.byte)));
        EXPECT_EQ(cursor_row(), c.expected_row);
        EXPECT_EQ(cursor_col(), c.expected_col);
        EXPECT_EQ(screen.row_text(c.row), std::string(40, ' ')) << "nothing is written";
    }
}

TEST_F(TextScreenTest, FormFeedClearsTheScreen) {
    fill_rows_with_letters();
    locate(10, 10);
    // The literal is in two pieces because a hex escape takes all the hex digits that follow it,
    // and the A and F of AFTER would become part of the byte.
    print(
        "\x0c"
        "AFTER");
    EXPECT_EQ(screen.row_text(1).substr(0, 6), "AFTER ");
    EXPECT_EQ(screen.row_text(25), std::string(80, ' '));
    EXPECT_EQ(cursor_col(), 6);
}

TEST_F(TextScreenTest, ControlByteAtTheEndStillGetsTheNewLine) {
    // Only a wrap made by the last byte stands in for the closing new line.
    print("AB\r", true);
    // AB is on row 1, the carriage return moves to row 2 and the closing new line to row 3.
    EXPECT_EQ(cursor_row(), 3);
    EXPECT_EQ(text_at(1, 1, 2), "AB");
}

TEST_F(TextScreenTest, OtherBytesArePrintedAsCharacters) {
    // Written as a list of characters, since a string literal would end at the zero byte, which
    // must be printed like the others.
    const std::string bytes = {'\0', '\x01', '\x06', '\x08', '\x0e', '\x1b', ' ', '\xc9', '\xff'};
    print(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(screen.char_at(1, static_cast<int>(i) + 1), static_cast<std::uint8_t>(bytes[i]));
    }
    EXPECT_EQ(cursor_col(), static_cast<int>(bytes.size()) + 1);
}

TEST_F(TextScreenTest, Tabs) {
    // The stops are columns 1, 9, 17 and so on, and a tab on a stop goes on to the next: from 9 to
    // 17. In "AB\tC" the tab fills columns 3 to 8, C goes to 9 and the cursor to 10. From 33 the
    // next stop would be 41, past the 40 columns, so the tab ends with the line.
    const struct {
        int start_col;
        const char* text;
        int col;
    } cases[] = {{1, "\t", 9},     {9, "\t", 17},   {8, "\t", 9},  {2, "\t", 9},
                 {1, "AB\tC", 10}, {1, "\t\t", 17}, {33, "\t", 40}};
    set_width(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from column " << c.start_col);
        // The letters make the tab's work visible. On a blank page a tab that wrote spaces and one
        // that only moved the cursor would look alike.
        fill_rows_with_letters();
        locate(3, c.start_col);
        print(c.text);
        EXPECT_EQ(cursor_row(), 3);
        EXPECT_EQ(cursor_col(), c.col);
        if (c.text[0] == '\t') {
            EXPECT_EQ(text_at(3, c.start_col, c.col - c.start_col),
                      std::string(static_cast<std::size_t>(c.col - c.start_col), ' '));
        }
    }
    // A tab from column 33 ends in column 40, the last one, and waits there.
    EXPECT_EQ(page().wrap_pending, 1);
}

TEST_F(TextScreenTest, TabEndsAtTheLastColumnOfANarrowScreen) {
    // 30 columns: the last column is no tab stop, so a tab there ends with the line.
    screen.sub_width(0, 30, 25, 3);
    locate(1, 27);
    print("\t");
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(cursor_col(), 30);
    EXPECT_EQ(page().wrap_pending, 1);

    locate(3, 27);
    // The first tab has shown that columns 27 to 30 are filled and the wrap is left pending. Here
    // the X resolves it, so it lands at the start of row 4 and the cursor stands in column 2.
    print("\tX");
    EXPECT_EQ(text_at(3, 27, 4), "    ");
    EXPECT_EQ(screen.char_at(4, 1), 'X');
    EXPECT_EQ(cursor_col(), 2);
}

TEST_F(TextScreenTest, Makefit) {
    // Text that would run past column 40 is moved to a new line first: 5 characters from column 37
    // would need column 41, while from 36 they end exactly in 40. Sixty characters fit on no line,
    // so from column 1 nothing is gained by moving. With a wrap pending the next print starts a
    // new line anyway.
    const struct {
        int col;
        int length;
        bool pending;
        bool moves;
    } cases[] = {
        {37, 5, false, true},  {36, 5, false, false}, {1, 60, false, false},
        {40, 1, false, false}, {40, 2, false, true},  {40, 5, true, false},
    };
    set_width(40);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "column " << c.col << " length " << c.length);
        locate(3, c.col);
        // Set after locate(), which cancels a pending wrap. In the other order the last case would
        // be tested without one.
        page().wrap_pending = c.pending ? 1 : 0;
        screen.makefit(std::string(static_cast<std::size_t>(c.length), 'x'));
        EXPECT_EQ(cursor_row(), c.moves ? 4 : 3);
        EXPECT_EQ(cursor_col(), c.moves ? 1 : c.col);
    }
}

TEST_F(TextScreenTest, BellRingsAndWritesNothing) {
    int rung = 0;
    // The callback refers to a variable of this test body, so no bell may ring on this screen
    // after the body has returned.
    screen.set_bell([&] { ++rung; });
    locate(2, 3);
    print("\x07");
    EXPECT_EQ(rung, 1);
    EXPECT_EQ(cursor_row(), 2);
    EXPECT_EQ(cursor_col(), 3);
    EXPECT_EQ(screen.row_text(2), std::string(80, ' '));
}

// --- Strings built for printing -----------------------------------------------------------------

TEST_F(TextScreenTest, FuncTab) {
    // The string depends on the cursor's column. From column 1 to 10 it is 9 spaces, so that the
    // next character goes to column 10. From column 10 to 5 it is a carriage return, which moves
    // down to column 1, and then 4 spaces.
    const struct {
        int cursor;
        std::int64_t column;
        std::string text;
    } cases[] = {
        {1, 10, std::string(9, ' ')},
        {10, 10, ""},
        {10, 5, std::string("\r").append(4, ' ')},
        {10, 1, "\r"},
        {1, 0, ""},  // 0 and below count as 1
        {1, -7, ""},
        {5, 45, ""},  // 45 mod 40 = 5, the cursor's own column
        {6, 45, std::string("\r").append(4, ' ')},
        {1, 45, std::string(4, ' ')},     // 45 mod 40 = 5
        {1, 80, ""},                      // 80 mod 40 = 0, then 1
        {1, 32767, std::string(6, ' ')},  // 32767 mod 40 = 7
        {1, -32768, ""},
    };
    set_width(40);
    for (const auto& c : cases) {
        locate(1, c.cursor);
        EXPECT_EQ(screen.func_tab(c.column), c.text)
            << "cursor " << c.cursor << " tab " << c.column;
        // 32767 and -32768 are the outermost columns taken without an error. One further on either
        // side is error 7, as the failing calls below show.
        EXPECT_FALSE(life.error_pending());
    }
}

TEST_F(TextScreenTest, FuncTabLeftOfTheCursorGoesToTheNextLine) {
    set_width(40);
    print("ABCDEFGHIJ");
    const std::string tab = screen.func_tab(5);
    // The tab string counts as 5 characters here, the carriage return included. From column 11
    // they fit on the line, so makefit() leaves the cursor alone and only the return inside the
    // string moves it down.
    screen.makefit(tab);
    print(tab);
    print("X");
    EXPECT_EQ(screen.char_at(2, 5), 'X');
}

TEST_F(TextScreenTest, FuncChrAndFuncString) {
    EXPECT_EQ(screen.func_chr(201), "\xc9");
    // Given with its length, as a comparison with the literal "\0" would be one with an empty
    // string.
    EXPECT_EQ(screen.func_chr(0), std::string(1, '\0'));
    EXPECT_EQ(screen.func_chr(255), "\xff");
    EXPECT_FALSE(life.error_pending());
    // The low byte of 1 << 40 is 0, so a check made after cutting the value down to a byte or to
    // 32 bits would accept it as character 0.
    for (const std::int64_t bad : {-1LL, 256LL, 1LL << 40}) {
        EXPECT_EQ(screen.func_chr(bad), "") << bad;
        EXPECT_EQ(life.pending_error(), 5);
        life.clear_error();
    }

    EXPECT_EQ(TextScreen::func_string(3, 205), "\xcd\xcd\xcd");
    // Unlike func_chr(), which refuses codes above 255, this one uses the low byte of the code:
    // 321 becomes 65. A count of 0 or less gives an empty string.
    EXPECT_EQ(TextScreen::func_string(2, 256 + 65), "AA");
    EXPECT_EQ(TextScreen::func_string(0, 65), "");
    EXPECT_EQ(TextScreen::func_string(-4, 65), "");
}

// --- Errors ------------------------------------------------------------------------------------

TEST_F(TextScreenTest, FailingOperationsChangeNothing) {
    struct Case {
        const char* name;
        int error;
        std::function<void(TextScreen&)> call;
    };
    // Most rows break a single limit. "width with nothing" fails for its empty mask, although the
    // same is no error for a colour or a clear. "mode 2 with page 1" passes two values that are
    // each fine alone: the pixel screen has no page 1. Tab columns out of range are error 7, the
    // others 5.
    const Case cases[] = {
        {"screen mode 3", 5, [](TextScreen& s) { s.sub_screen(3, 0, 0, 0, 0, 1); }},
        {"screen mode 6", 5, [](TextScreen& s) { s.sub_screen(6, 0, 0, 0, 0, 1); }},
        {"screen mode 14", 5, [](TextScreen& s) { s.sub_screen(14, 0, 0, 0, 0, 1); }},
        {"screen mode -1", 5, [](TextScreen& s) { s.sub_screen(-1, 0, 0, 0, 0, 1); }},
        {"negative active page", 5, [](TextScreen& s) { s.sub_screen(0, 0, -1, 0, 0, 4); }},
        {"negative visual page", 5, [](TextScreen& s) { s.sub_screen(0, 0, 0, -1, 0, 8); }},
        {"page 8", 5, [](TextScreen& s) { s.sub_screen(0, 0, 8, 0, 0, 4); }},
        {"mode 2 with page 1", 5, [](TextScreen& s) { s.sub_screen(2, 0, 1, 0, 0, 5); }},
        {"width of device 1", 5, [](TextScreen& s) { s.sub_width(1, 40, 0, 1); }},
        {"width with nothing", 5, [](TextScreen& s) { s.sub_width(0, 40, 25, 0); }},
        {"width 0", 5, [](TextScreen& s) { s.sub_width(0, 0, 0, 1); }},
        {"rows 0", 5, [](TextScreen& s) { s.sub_width(0, 40, 0, 3); }},
        {"width 256", 5, [](TextScreen& s) { s.sub_width(0, 256, 0, 1); }},
        {"rows 256", 5, [](TextScreen& s) { s.sub_width(0, 0, 256, 2); }},
        {"foreground 32", 5, [](TextScreen& s) { s.sub_color(32, 0, 0, 3); }},
        {"background 16", 5, [](TextScreen& s) { s.sub_color(1, 16, 0, 3); }},
        {"negative foreground", 5,
         [](TextScreen& s) { s.sub_color(static_cast<std::uint32_t>(-1), 0, 0, 1); }},
        {"clear kind 3", 5, [](TextScreen& s) { s.sub_cls(3, 0, 1); }},
        {"clear kind -1", 5, [](TextScreen& s) { s.sub_cls(-1, 0, 1); }},
        {"clear fill 65536", 5, [](TextScreen& s) { s.sub_cls(0, 65536, 2); }},
        {"locate row 26", 5, [](TextScreen& s) { s.sub_locate(26, 1, 0, 0, 0, 3); }},
        {"tab 32768", 7, [](TextScreen& s) { EXPECT_EQ(s.func_tab(32768), ""); }},
        {"tab -32769", 7, [](TextScreen& s) { EXPECT_EQ(s.func_tab(-32769), ""); }},
        {"chr 256", 5, [](TextScreen& s) { EXPECT_EQ(s.func_chr(256), ""); }},
    };
    screen.sub_color(3, 1, 0, 3);
    print("SOMETHING ON THE SCREEN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, with text and colours already on the screen, so that a call
        // that resets them before it fails is noticed.
        const ScreenState before = state();
        c.call(screen);
        EXPECT_EQ(life.pending_error(), c.error);
        EXPECT_EQ(state(), before);
        life.clear_error();
    }
}

TEST_F(TextScreenTest, NothingHappensWhileAnErrorIsPending) {
    print("BEFORE");
    // Each call below would succeed and change the page if no error were pending, so an equal
    // state shows that the pending error alone held them back.
    life.error(ErrorNumber::file_not_found);
    const ScreenState before = state();
    screen.sub_screen(2, 0, 0, 0, 0, 1);
    screen.sub_width(0, 40, 0, 1);
    screen.sub_color(4, 1, 0, 3);
    screen.sub_cls(0, 0, 0);
    screen.sub_locate(10, 10, 0, 0, 0, 3);
    screen.sub_print("HIDDEN", true);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(life.pending_error(), 53);  // the first error stays the one reported
}

TEST_F(TextScreenTest, OtherGraphicsModesAreAcceptedAndChangeNothing) {
    print("TEXT");
    const ScreenState before = state();
    // These modes are taken without an error but without a new page either, unlike 3, 6 and 14,
    // which fail with error 5.
    for (const std::int32_t mode : {1, 7, 8, 9, 10, 11, 12, 13}) {
        screen.sub_screen(mode, 0, 0, 0, 0, 1);
        EXPECT_FALSE(life.error_pending()) << "mode " << mode;
        EXPECT_EQ(state(), before) << "mode " << mode;
    }
}

// --- The display hand-off
// -------------------------------------------------------------------------

class HandoffTest : public TextScreenTest {
  protected:
    // The base set-up comes first, while no hand-off is needed yet. After require() a re-creation
    // waits for a renderer's grant, and this thread could not both wait and grant.
    void SetUp() override {
        TextScreenTest::SetUp();
        handoff.require();
    }
};

TEST_F(HandoffTest, WidthChangeWaitsForTheRenderer) {
    std::atomic<bool> done{false};
    // The new thread plays the game and the test's own thread the renderer, so the grant comes
    // exactly when the test calls renderer_side().
    std::thread game([&] {
        set_width(40);
        done.store(true);
    });
    ASSERT_TRUE(poll_until([&] { return handoff.requested(); }));
    EXPECT_FALSE(done.load());              // requested, not yet granted: the pages are untouched
    EXPECT_FALSE(handoff.renderer_side());  // the renderer grants and draws nothing
    ASSERT_TRUE(poll_until([&] { return done.load(); }));
    game.join();
    EXPECT_FALSE(handoff.requested());
    // True again once the game side has given the pages back, and only then is the new page read.
    EXPECT_TRUE(handoff.renderer_side());
    ASSERT_NE(screen.display_page(), nullptr);
    EXPECT_EQ(screen.display_page()->cols, 40);
}

TEST_F(HandoffTest, RendererReadsWhileTheGamePrintsAndChangesWidth) {
    // A renderer thread reading the displayed page the way the renderer does, for the race
    // detectors; the game side prints, scrolls and changes the width in between.
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> frames{0};
    // Gives the sums somewhere to go, so that the reads of the cells count for something. The
    // value itself is not checked.
    std::atomic<std::uint64_t> checksum{0};
    std::thread renderer([&] {
        while (!stop.load()) {
            if (handoff.renderer_side()) {
                // The page is fetched again in each frame, after renderer_side() has said yes,
                // because a width change in between may have replaced it together with its size.
                const img_struct* p = screen.display_page();
                const std::size_t bytes = std::size_t(p->cols) * p->rows * 2;
                std::uint64_t sum = p->cursor_col.load(std::memory_order_relaxed);
                for (std::size_t i = 0; i < bytes; ++i) {
                    sum += p->cells[i].load(std::memory_order_relaxed);
                }
                sum += p->palette[7].load(std::memory_order_relaxed) + screen.screen_generation();
                checksum.store(sum);
                frames.fetch_add(1);
            }
            // The end of the frame: a waiting game thread may be granted the pages here, so p is
            // not to be used after this call.
            handoff.renderer_side();
            std::this_thread::sleep_for(100us);
        }
    });
    bool rendered = false;
    for (int round = 0; round < 20; ++round) {
        // Even rounds set 40 columns and odd ones 80, so each round but for none repeats the width
        // before it and has to go through the hand-off. The last round is 19, which leaves the 80
        // columns checked at the end.
        set_width(round % 2 == 0 ? 40 : 80);
        const std::uint64_t seen = frames.load();
        for (int line = 0; line < 30; ++line) {
            print("SCROLLING TEXT", true);
        }
        // Let the renderer draw at least one frame of this round before going on.
        rendered = poll_until([&] { return frames.load() > seen; });
        // Leaves the loop instead of the test, so that the renderer thread is still stopped and
        // joined before the failure is reported.
        if (!rendered) break;
        for (int line = 0; line < 30; ++line) {
            print("SCROLLING TEXT", true);
        }
    }
    stop.store(true);
    renderer.join();
    EXPECT_TRUE(rendered);
    EXPECT_EQ(page().cols, 80);
    EXPECT_EQ(screen.row_text(23).substr(0, 14), "SCROLLING TEXT");
}

// A front end's frame (DisplayHandoff::frame): it draws only while the pages may be read, and
// forgets what it drew at each edge where the game may replace them, so that the next frame is
// drawn whole.
TEST_F(HandoffTest, AFrameDrawsOnlyWhileThePagesMayBeReadAndForgetsAtEitherEdge) {
    int draws = 0;
    int forgets = 0;
    // Runs one frame with counting callbacks: the first is the drawing, with room for something to
    // happen in the middle of it, and the second forgets. The result tells whether the frame drew.
    const auto frame = [&](const std::function<void()>& while_drawing) {
        return handoff.frame(
            [&] {
                ++draws;
                while_drawing();
                return true;
            },
            [&] { ++forgets; });
    };
    std::thread game;
    // Starts a game thread that asks for the pages and returns only when the request stands. Used
    // as the drawing's middle part, it makes sure that the request falls inside the frame.
    const auto game_asks = [&] {
        game = std::thread([&] {
            // The pages are given back only if acquire() says they were obtained.
            if (handoff.acquire(life)) handoff.release();
        });
        ASSERT_TRUE(poll_until([&] { return handoff.requested(); }));
    };

    // Nobody wants the pages: drawn, nothing forgotten.
    EXPECT_TRUE(frame([] {}));
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(forgets, 0);

    // The game asks while the frame draws: granted at the frame's end, and forgotten there.
    EXPECT_TRUE(frame(game_asks));
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(forgets, 1);
    game.join();

    // The game asks before the frame: granted at its start, nothing drawn; the game may still
    // hold the pages at the end, forgotten again.
    std::atomic<bool> hold{true};
    game = std::thread([&] {
        if (handoff.acquire(life)) {
            while (hold.load())
                std::this_thread::sleep_for(1ms);
            handoff.release();
        }
    });
    ASSERT_TRUE(poll_until([&] { return handoff.requested(); }));
    EXPECT_FALSE(frame([] {}));
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(forgets, 3);
    hold.store(false);
    game.join();
    // The game thread has been joined, so the pages are free again and the next frame draws as
    // usual.
    EXPECT_TRUE(frame([] {}));
    EXPECT_EQ(draws, 3);
}

TEST_F(HandoffTest, StopWhileWaitingEndsTheGameSide) {
    print("UNCHANGED");
    std::atomic<bool> ended{false};
    std::thread game([&] {
        life.set_game_thread();
        // The exception is caught inside the thread, since one that leaves a thread's function
        // ends the whole program.
        try {
            set_width(40);
        } catch (const GameThreadExit&) {
            ended.store(true);
        }
    });
    ASSERT_TRUE(poll_until([&] { return handoff.requested(); }));
    // This thread does not grant the request at any point, so the stop is the one thing that can
    // end the wait. The width must then be as before, for the change was still waiting for its
    // grant.
    life.request_stop();
    ASSERT_TRUE(poll_until([&] { return ended.load(); }));
    game.join();
    EXPECT_EQ(page().cols, 80);
    EXPECT_EQ(text_at(1, 1, 9), "UNCHANGED");
}

TEST_F(TextScreenTest, NoHandOffBeforeTheMainLoopRenders) {
    set_width(40);  // no renderer grants it, and none is needed
    EXPECT_EQ(page().cols, 40);
    EXPECT_FALSE(handoff.requested());
}

}  // namespace
}  // namespace newcomer
