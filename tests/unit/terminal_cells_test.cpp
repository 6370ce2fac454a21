// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's cells: code page 437 as Unicode or ASCII, with the second column of a doubled
// cell; attribute bytes as colour pairs.

#include <gtest/gtest.h>

#include <cstdint>

#include "console/keyboard/codepage437.h"
#include "frontends/terminal/cell_colours.h"
#include "frontends/terminal/cell_text.h"

namespace newcomer::testing {
namespace {

struct CellCase {
    std::uint8_t code;
    TerminalCharset charset;
    char32_t left;
    char32_t right;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << "code " << int{c.code}
         << (c.charset == TerminalCharset::unicode ? " Unicode" : " ASCII");
}

class CellTextCase : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTextCase, ShowsTheCharacterAndWhatContinuesIt) {
    const CellCase& c = GetParam();
    const CellText text = cell_text(c.code, c.charset);
    EXPECT_EQ(static_cast<std::uint32_t>(text.left), static_cast<std::uint32_t>(c.left));
    EXPECT_EQ(static_cast<std::uint32_t>(text.right), static_cast<std::uint32_t>(c.right));
}

constexpr auto U = TerminalCharset::unicode;
constexpr auto A = TerminalCharset::ascii;

INSTANTIATE_TEST_SUITE_P(
    Cells, CellTextCase,
    ::testing::Values(CellCase{'A', U, U'A', U' '}, CellCase{'A', A, U'A', U' '},
                      CellCase{0, U, U' ', U' '}, CellCase{255, U, U' ', U' '},
                      CellCase{0, A, U' ', U' '}, CellCase{1, U, U'\u263A', U' '},  // ☺
                      CellCase{0x1F, U, U'\u25BC', U' '},                           // ▼
                      CellCase{0x7F, U, U'\u2302', U' '},                           // ⌂
                      CellCase{1, A, U'?', U' '}, CellCase{0x82, A, U'?', U' '},
                      CellCase{201, U, U'\u2554', U'\u2550'},  // ╔ continues as ═
                      CellCase{187, U, U'\u2557', U' '},       // ╗ ends the line
                      CellCase{205, U, U'\u2550', U'\u2550'},  // ═
                      CellCase{186, U, U'\u2551', U' '},       // ║
                      CellCase{218, U, U'\u250C', U'\u2500'},  // ┌ continues as ─
                      CellCase{199, U, U'\u255F', U'\u2500'},  // ╟: a single line to the right
                      CellCase{219, U, U'\u2588', U'\u2588'},  // █ whole
                      CellCase{176, U, U'\u2591', U'\u2591'},  // ░
                      CellCase{221, U, U'\u2588', U' '},       // ▌ fills the left column
                      CellCase{222, U, U' ', U'\u2588'},       // ▐ the right one
                      CellCase{201, A, U'+', U'-'}, CellCase{187, A, U'+', U' '},
                      CellCase{205, A, U'-', U'-'}, CellCase{196, A, U'-', U'-'},
                      CellCase{186, A, U'|', U' '}, CellCase{179, A, U'|', U' '},
                      CellCase{177, A, U'#', U'#'}, CellCase{219, A, U'#', U'#'}));

// Every character but the two blanks is shown as the keyboard's table says, the control range
// (1-31) and 127 among them: the PC shows symbols there, which the terminal must not take as
// controls.
TEST(CellText, EveryCharacterIsItsUnicodeFormAndNoneIsAControl) {
    for (int code = 1; code < 255; ++code) {
        const char32_t shown = cell_text(static_cast<std::uint8_t>(code), U).left;
        if (code == 221 || code == 222) continue;  // the half blocks, doubled above
        EXPECT_EQ(static_cast<std::uint32_t>(shown),
                  codepage437_to_unicode16[static_cast<std::size_t>(code)])
            << "code " << code;
        EXPECT_GE(static_cast<std::uint32_t>(shown), 0x20u) << "code " << code;
        EXPECT_NE(static_cast<std::uint32_t>(shown), 0x7Fu) << "code " << code;
    }
}

TEST(CellText, AsciiShowsOnlyPrintableAscii) {
    for (int code = 0; code < 256; ++code) {
        const CellText text = cell_text(static_cast<std::uint8_t>(code), A);
        for (const char32_t c : {text.left, text.right}) {
            EXPECT_GE(static_cast<std::uint32_t>(c), 0x20u) << "code " << code;
            EXPECT_LE(static_cast<std::uint32_t>(c), 0x7Eu) << "code " << code;
        }
    }
}

struct LookCase {
    std::uint8_t attribute;
    TerminalColours colours;
    int foreground;  // the pair's colours, in the terminal's numbers
    int background;
    bool bold;
    bool blink;
};

class CellLookCase : public ::testing::TestWithParam<LookCase> {};

TEST_P(CellLookCase, GivesThePairOfTheColours) {
    const LookCase& c = GetParam();
    const CellLook look = cell_look(c.attribute, c.colours);
    EXPECT_EQ(look.bold, c.bold);
    EXPECT_EQ(look.blink, c.blink);
    if (look.pair == 0) {
        // The terminal's default colours, which the session makes light grey on black.
        EXPECT_EQ(c.foreground, 7);
        EXPECT_EQ(c.background, 0);
        return;
    }
    EXPECT_LT(look.pair, pair_count(c.colours));
    const PairColours pair = pair_colours(look.pair);
    EXPECT_EQ(pair.foreground, c.foreground);
    EXPECT_EQ(pair.background, c.background);
}

constexpr auto k16 = TerminalColours::sixteen;
constexpr auto k8 = TerminalColours::eight;

// The PC's colours in the terminal's order: blue 1 -> 4, cyan 3 -> 6, red 4 -> 1, brown 6 -> 3.
INSTANTIATE_TEST_SUITE_P(
    Attributes, CellLookCase,
    ::testing::Values(LookCase{0x07, k16, 7, 0, false, false},
                      LookCase{0x00, k16, 0, 0, false, false},
                      LookCase{0x30, k16, 0, 6, false, false},   // black on cyan
                      LookCase{0x1F, k16, 15, 4, false, false},  // white on blue
                      LookCase{0x1F, k8, 7, 4, true, false},     // bright as bold
                      LookCase{0x46, k16, 3, 1, false, false},   // brown on red
                      LookCase{0x8C, k16, 9, 0, false, true},    // blinking light red
                      LookCase{0x0C, k8, 1, 0, true, false}));

TEST(CellColours, EveryPairHasItsOwnColours) {
    for (const TerminalColours colours : {k8, k16}) {
        for (int a = 1; a < pair_count(colours); ++a) {
            for (int b = a + 1; b < pair_count(colours); ++b) {
                const PairColours pa = pair_colours(static_cast<short>(a));
                const PairColours pb = pair_colours(static_cast<short>(b));
                EXPECT_FALSE(pa.foreground == pb.foreground && pa.background == pb.background)
                    << a << " and " << b;
            }
            const PairColours p = pair_colours(static_cast<short>(a));
            EXPECT_FALSE(p.foreground == 7 && p.background == 0) << a << " is pair 0's";
        }
    }
}

}  // namespace
}  // namespace newcomer::testing
