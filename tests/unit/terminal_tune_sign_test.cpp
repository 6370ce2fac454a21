// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's sign while a tune holds the game in silence: below the page where the terminal
// has lines to spare, else beside it, and nowhere in a terminal of just the page's 80 x 25.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontends/terminal/tune_sign.h"

namespace newcomer::testing {
namespace {

// The position is counted from 0, as the terminal's lines and columns are. An empty shown stands
// for no sign at all.
struct SignCase {
    const char* name;
    int lines;
    int columns;
    TerminalCharset charset;
    int line;
    int column;
    std::vector<std::u32string> shown;
};

void PrintTo(const SignCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalTuneSign : public ::testing::TestWithParam<SignCase> {};

TEST_P(TerminalTuneSign, GoesWhereTheTerminalHasRoomOutsideThePage) {
    const SignCase& c = GetParam();
    // The 7 is the time left that comes back in the expected texts as 7 s.
    const TuneSign sign = lay_out_tune_sign(c.lines, c.columns, 7, c.charset);
    EXPECT_EQ(sign.lines, c.shown);
    // Without a sign there is no position to compare, so the zeros of that case are only fillers.
    if (c.shown.empty()) return;
    EXPECT_EQ(sign.line, c.line);
    EXPECT_EQ(sign.column, c.column);
}

constexpr auto kUnicode = TerminalCharset::unicode;
const std::u32string kInOneLine =
    U"\u266A The theme tune plays in silence, with no sound device here: 7 s";

// The page takes columns 0 to 79. At 100 columns the sign starts at 81 and has 19 left: "with no
// sound" is 13 long and " device" would make it 20, so the line breaks there. At 86 columns the 5
// left just hold the quaver and the time. At 81 the blank column is given up.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalTuneSign,
    ::testing::Values(
        SignCase{"JustThePage", 25, 80, kUnicode, 0, 0, {}},
        SignCase{"OneLineBelow", 26, 80, kUnicode, 25, 0, {kInOneLine}},
        SignCase{"BelowBeforeBeside", 40, 132, kUnicode, 25, 0, {kInOneLine}},
        SignCase{"WithoutUnicodeNoQuaver",
                 26,
                 80,
                 TerminalCharset::ascii,
                 25,
                 0,
                 {U"The theme tune plays in silence, with no sound device here: 7 s"}},
        SignCase{"BesideABlankColumnAway",
                 25,
                 100,
                 kUnicode,
                 0,
                 81,
                 {U"\u266A The theme tune", U"plays in silence,", U"with no sound",
                  U"device here: 7 s"}},
        SignCase{"BesideTooNarrowForTheWords", 25, 86, kUnicode, 0, 81, {U"\u266A 7 s"}},
        SignCase{"OneColumnBeside", 25, 81, kUnicode, 0, 80, {U"\u266A", U"7", U"s"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace newcomer::testing
