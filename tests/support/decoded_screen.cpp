// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/decoded_screen.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "tests/support/text_colours.h"

namespace newcomer::testing {
namespace {

// Code page 437, 0xB0-0xDF: shades, line drawing and blocks.
constexpr std::array<std::u8string_view, 48> line_drawing{
    u8"░", u8"▒", u8"▓", u8"│", u8"┤", u8"╡", u8"╢", u8"╖",  // B0
    u8"╕", u8"╣", u8"║", u8"╗", u8"╝", u8"╜", u8"╛", u8"┐",  // B8
    u8"└", u8"┴", u8"┬", u8"├", u8"─", u8"┼", u8"╞", u8"╟",  // C0
    u8"╚", u8"╔", u8"╩", u8"╦", u8"╠", u8"═", u8"╬", u8"╧",  // C8
    u8"╨", u8"╤", u8"╥", u8"╙", u8"╘", u8"╒", u8"╓", u8"╫",  // D0
    u8"╪", u8"┘", u8"┌", u8"█", u8"▄", u8"▌", u8"▐", u8"▀",  // D8
};

constexpr int cell_height = GlyphSet::glyph_height;

// Reads the cell whose top left pixel is (x0, y0), `scale` picture pixels per glyph pixel in
// width.
Cell decode_cell(const Picture& picture, const GlyphSet& glyphs, int x0, int y0, int scale) {
    // Stands for a cell with a third colour, unequal doubled pixels, a colour outside the text
    // colours or a pattern the glyph set lacks. Its two equal colours mean nothing, so counts and
    // comparisons test `known` first.
    const Cell unknown{'?', 0, 0, false};
    // The top left pixel fills `first`, so it has a value once the loops end. `second` stays empty
    // when the cell has one colour.
    std::optional<std::uint32_t> first, second;
    GlyphSet::Rows first_rows{};
    for (int y = 0; y < cell_height; ++y) {
        std::uint8_t bits = 0;
        for (int x = 0; x < GlyphSet::glyph_width; ++x) {
            const int px = x0 + x * scale;
            const std::uint32_t colour = picture.at(px, y0 + y);
            // At scale 2 the pixel beside px must match it; at scale 1 the loop does not run.
            // Without this test an 80-column picture read as 40 columns would lose every other
            // pixel unnoticed.
            for (int dup = 1; dup < scale; ++dup) {
                if (picture.at(px + dup, y0 + y) != colour) return unknown;
            }
            if (!first) first = colour;
            if (colour == *first) {
                // The leftmost pixel goes to the highest bit: the first colour in the three left
                // pixels alone gives 0xE0.
                bits = static_cast<std::uint8_t>(bits | (0x80 >> x));
            } else if (!second) {
                second = colour;
            } else if (colour != *second) {
                return unknown;
            }
        }
        first_rows[static_cast<std::size_t>(y)] = bits;
    }
    const auto a = text_colour_of(*first);
    if (!a) return unknown;
    // One colour gives a space with equal foreground and background, the form by which
    // blank_cells(), cell_shows() and describe() know a blank cell.
    if (!second) return {32, *a, *a, true};
    const auto b = text_colour_of(*second);
    if (!b) return unknown;
    // Nothing in the pixels says which colour is the foreground, so the top left pixel's colour is
    // tried as foreground first.
    if (const auto code = glyphs.code_of(first_rows)) return glyphs.canonical({*code, *a, *b});
    // The other reading: the top left pixel is background. A row of 0xE7 becomes 0x18, and the two
    // colours change places with it.
    GlyphSet::Rows second_rows{};
    for (std::size_t y = 0; y < second_rows.size(); ++y)
        second_rows[y] = static_cast<std::uint8_t>(~first_rows[y]);
    if (const auto code = glyphs.code_of(second_rows)) return glyphs.canonical({*code, *b, *a});
    return unknown;
}

std::optional<DecodedScreen> decode_as(const Picture& picture, const GlyphSet& glyphs, int scale) {
    const int cell_width = GlyphSet::glyph_width * scale;
    // A size of zero would pass the remainder tests, so it is refused separately. At scale 1 a 640
    // x 400 picture gives 80 x 25 cells, at scale 2 it gives 40 x 25.
    if (picture.width <= 0 || picture.height <= 0 || picture.width % cell_width != 0 ||
        picture.height % cell_height != 0) {
        return std::nullopt;
    }
    const int cols = picture.width / cell_width;
    const int rows = picture.height / cell_height;
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(cols * rows));
    // Row by row, left to right: the order that the index in cell() counts on.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            cells.push_back(decode_cell(picture, glyphs, c * cell_width, r * cell_height, scale));
    }
    return DecodedScreen(glyphs, cols, rows, std::move(cells));
}

}  // namespace

std::string printable(std::uint8_t ch) {
    if (ch >= 32 && ch < 127) return std::string(1, static_cast<char>(ch));
    if (ch >= 0xB0 && ch <= 0xDF) {
        // The table starts at 0xB0, so 0xC4 reads entry 20, the horizontal line.
        const std::u8string_view s = line_drawing[ch - 0xB0];
        // Copies the UTF-8 bytes one by one; one character of the screen becomes several bytes
        // here.
        return std::string(s.begin(), s.end());
    }
    return "\u00B7";
}

// Throws std::out_of_range instead of clamping. On an 80-column screen row 2, column 1 is entry
// 80.
const Cell& DecodedScreen::cell(int row, int col) const {
    if (row < 1 || row > rows_ || col < 1 || col > cols_)
        throw std::out_of_range("cell outside the screen");
    return cells_[static_cast<std::size_t>((row - 1) * cols_ + (col - 1))];
}

// Takes the raw character byte, not printable(), so that one byte stands for one column and find()
// can turn an offset into a column. An undecoded cell reads as a question mark.
std::string DecodedScreen::text(int row) const {
    std::string out;
    for (int c = 1; c <= cols_; ++c)
        out += static_cast<char>(cell(row, c).ch);
    return out;
}

// Each row is searched by itself, so text running over the end of a row is not found. Colours play
// no part.
std::optional<std::pair<int, int>> DecodedScreen::find(std::string_view text) const {
    for (int r = 1; r <= rows_; ++r) {
        const auto at = this->text(r).find(text);
        if (at != std::string::npos) return std::pair{r, static_cast<int>(at) + 1};
    }
    return std::nullopt;
}

int DecodedScreen::unknown_cells() const {
    int n = 0;
    for (const Cell& c : cells_)
        n += c.known ? 0 : 1;
    return n;
}

// `known` has to be tested as well, because an undecoded cell also carries two equal colours.
int DecodedScreen::blank_cells() const {
    int n = 0;
    for (const Cell& c : cells_)
        n += (c.known && c.fg == c.bg) ? 1 : 0;
    return n;
}

// Tries each colour pair the caller leaves open and asks the glyph set whether the character drawn
// so looks like the cell. With the background given as 0 and the foreground open, "A" is tried in
// colours 1 to 15.
bool DecodedScreen::cell_shows(const Cell& seen, std::uint8_t ch, std::optional<int> fg,
                               std::optional<int> bg) const {
    if (!seen.known) return false;
    // A character drawn in one colour on itself is a blank cell. A colour left open does not
    // make a blank show a character whose glyph has both kinds of pixels: "A" in any colour is
    // not seen on a blank row.
    const GlyphSet::Rows& rows = glyphs_->rows_of(ch);
    const bool uniform = std::ranges::all_of(rows, [](std::uint8_t r) { return r == 0; }) ||
                         std::ranges::all_of(rows, [](std::uint8_t r) { return r == 0xFF; });
    // Two given colours that are equal ask for hidden text, which a blank cell does show; so "A"
    // in 0 on 0 matches a black blank.
    const bool invisible_allowed = uniform || (fg && bg);
    for (int f = 0; f < 16; ++f) {
        if (fg && *fg != f) continue;
        for (int b = 0; b < 16; ++b) {
            if (bg && *bg != b) continue;
            if (f == b && !invisible_allowed) continue;
            const Cell expected{ch, static_cast<std::uint8_t>(f), static_cast<std::uint8_t>(b)};
            if (glyphs_->same_picture(expected, seen)) return true;
        }
    }
    return false;
}

::testing::AssertionResult DecodedScreen::shows(int row, int col, std::string_view text,
                                                std::optional<int> fg,
                                                std::optional<int> bg) const {
    const auto colours = [&] {
        std::ostringstream s;
        s << " in " << (fg ? std::to_string(*fg) : "any") << " on "
          << (bg ? std::to_string(*bg) : "any");
        return s.str();
    };
    // The last column used is col + size - 1: four characters at column 77 end at 80 and fit, at
    // column 78 they do not. Testing here gives a failure with the screen in it instead of an
    // exception from cell().
    if (row < 1 || row > rows_ || col < 1 || col + static_cast<int>(text.size()) - 1 > cols_) {
        return ::testing::AssertionFailure()
               << "\"" << text << "\" at row " << row << ", column " << col << " does not fit a "
               << cols_ << "x" << rows_ << " screen\n"
               << describe();
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = col + static_cast<int>(i);
        const Cell& seen = cell(row, c);
        if (!cell_shows(seen, static_cast<std::uint8_t>(text[i]), fg, bg)) {
            auto failure = ::testing::AssertionFailure();
            failure << "expected \"" << text << "\"" << colours() << " at row " << row
                    << ", column " << col << "; column " << c << " shows ";
            if (seen.known) {
                // Without the casts the colours, being 8-bit values, would be written as
                // characters instead of numbers.
                failure << "'" << printable(seen.ch) << "' " << static_cast<int>(seen.fg) << "/"
                        << static_cast<int>(seen.bg);
            } else {
                failure << "no glyph";
            }
            return failure << "\n" << describe();
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DecodedScreen::row_blank(int row, int bg) const {
    for (int c = 1; c <= cols_; ++c) {
        // The foreground is left open because a space does not show it. An undecoded cell counts
        // as not blank.
        if (!cell_shows(cell(row, c), 32, std::nullopt, bg)) {
            return ::testing::AssertionFailure() << "row " << row << " is not blank in colour "
                                                 << bg << " at column " << c << "\n"
                                                 << describe();
        }
    }
    return ::testing::AssertionSuccess();
}

// An undecoded cell keeps nothing of its pixels, so a screen that has one is not equal even to
// itself.
bool DecodedScreen::same_picture(const DecodedScreen& other) const {
    if (cols_ != other.cols_ || rows_ != other.rows_) return false;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (!cells_[i].known || !other.cells_[i].known) return false;
        if (!glyphs_->same_picture(cells_[i], other.cells_[i])) return false;
    }
    return true;
}

std::string DecodedScreen::describe() const {
    std::ostringstream out;
    out << "Screen " << cols_ << "x" << rows_;
    if (const int unknown = unknown_cells()) out << ", " << unknown << " cells without a glyph (#)";
    out << ":\n";
    for (int r = 1; r <= rows_; ++r) {
        out << (r < 10 ? " " : "") << r << " |";
        for (int c = 1; c <= cols_; ++c) {
            const Cell& x = cell(r, c);
            out << (x.known ? printable(x.ch) : "#");
        }
        out << "|";
        // Colour runs. A blank cell shows no foreground: it joins the run of its background
        // whatever the run's foreground, and a run of blanks takes the foreground of the first
        // glyph that follows it on the same background.
        int run_fg = -1, run_bg = -1, run = 0;
        // Writes the finished run. A run of blanks alone has no foreground and repeats its
        // background, so 40 black blanks give "0/0x40".
        const auto flush = [&] {
            if (run == 0) return;
            if (run_bg == -2)
                out << " #x" << run;  // cells without a glyph
            else
                out << " " << (run_fg < 0 ? run_bg : run_fg) << "/" << run_bg << "x" << run;
        };
        for (int c = 1; c <= cols_; ++c) {
            const Cell& x = cell(r, c);
            // -2 marks an undecoded cell and -1 a foreground that cannot be seen; neither can be
            // mistaken for a real colour, which is 0 or more.
            const int bg = x.known ? x.bg : -2;
            const int fg = !x.known ? -2 : x.fg == x.bg ? -1 : x.fg;
            // Two blanks, a glyph in 4 and another blank, all on 0, make one run, "4/0x4": the
            // glyph sets the foreground and the last blank joins it.
            if (run > 0 && bg == run_bg && (fg == -1 || run_fg == -1 || fg == run_fg)) {
                if (run_fg == -1) run_fg = fg;
                ++run;
                continue;
            }
            flush();
            run_fg = fg;
            run_bg = bg;
            run = 1;
        }
        // The last run has no following cell to end it, so it is written here.
        flush();
        out << "\n";
    }
    return out.str();
}

std::optional<DecodedScreen> decode_screen(const Picture& picture, const GlyphSet& glyphs,
                                           Layout layout) {
    if (layout == Layout::cols80) return decode_as(picture, glyphs, 1);
    if (layout == Layout::cols40) return decode_as(picture, glyphs, 2);
    auto narrow = decode_as(picture, glyphs, 1);
    auto wide = decode_as(picture, glyphs, 2);
    // A picture 648 pixels wide makes 81 narrow cells but no whole number of wide ones, so only
    // the narrow reading exists. When neither exists, the empty `wide` is returned.
    if (!narrow || !wide) return narrow ? narrow : wide;
    // Pairs compare by undecoded cells first and by non-blank cells only on a tie. A wholly blank
    // picture scores (0, 0) both ways, and the strict comparison below then keeps 80 columns.
    const auto score = [](const DecodedScreen& s) {
        return std::pair{s.unknown_cells(), s.cols() * s.rows() - s.blank_cells()};
    };
    return score(*wide) < score(*narrow) ? wide : narrow;
}

}  // namespace newcomer::testing
