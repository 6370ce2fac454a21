// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/terminal_page.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include "console/keyboard/codepage437.h"
#include "tests/support/glyph_set.h"
#include "tests/support/text_colours.h"

namespace newcomer::testing {
namespace {

// Turns the captured output of a terminal back into the PC text page it shows, and can paint such
// a page as a picture. parse_capture splits the text into lines of cells, each carrying the look
// set by the colour sequences before it. terminal_page decides whether the page has 80 columns or
// 40 shown at double width, and decodes one cell per column. Colours keep the terminal's numbers,
// negative for a default or one outside the sixteen, until coloured converts them.
constexpr int kPageLines = 25;
constexpr int kPageColumns = 80;

// The terminal's colours 0-7 (black, red, green, brown, blue, magenta, cyan, light grey) as
// the PC numbers them.
constexpr std::array<int, 8> kPcOfTerminal{0, 4, 2, 6, 1, 5, 3, 7};

constexpr char32_t kFullBlock = U'\u2588';
constexpr std::uint8_t kLeftHalfBlock = 221;
constexpr std::uint8_t kRightHalfBlock = 222;

std::vector<int> sgr_numbers(std::string_view parameters) {
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = parameters.find_first_of(";:", start);
        const std::string_view part = parameters.substr(start, end - start);
        // An empty part counts as 0, so a sequence without numbers is a reset and "1;;31" gives 1,
        // 0, 31.
        numbers.push_back(part.empty() ? 0 : std::atoi(std::string(part).c_str()));
        if (end == std::string_view::npos) return numbers;
        start = end + 1;
    }
}

// An extended colour (38;5;n or 38;2;r;g;b) from numbers[i]; moves i past it. Only the first
// sixteen of the 256 colours name a text colour.
int extended_colour(const std::vector<int>& numbers, std::size_t& i) {
    if (i + 2 < numbers.size() && numbers[i + 1] == 5) {
        i += 2;
        // 38;5;9 gives 9, while 38;5;200 gives -2. That is later shown as the default colour but
        // still differs from -1 when two looks are compared.
        return numbers[i] < 16 ? numbers[i] : -2;
    }
    // i ends on the last number of the colour and the caller's loop steps past it: in
    // 38;2;10;20;30;1 it goes from 0 to 4, and the 1 is read next as bold.
    if (i + 1 < numbers.size() && numbers[i + 1] == 2) i += 4;
    return -2;
}

void apply_sgr(std::string_view parameters, TerminalCell& look) {
    const std::vector<int> numbers = sgr_numbers(parameters);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        if (n == 0) {
            // Zero clears the whole look; the other codes change one field, and unknown ones
            // change nothing.
            look = TerminalCell{};
        } else if (n == 1) {
            look.bold = true;
        } else if (n == 5) {
            look.blink = true;
        } else if (n == 7) {
            look.reverse = true;
        } else if (n == 22) {
            look.bold = false;
        } else if (n == 25) {
            look.blink = false;
        } else if (n == 27) {
            look.reverse = false;
        } else if (n >= 30 && n <= 37) {
            look.fg = n - 30;
        } else if (n == 38) {
            look.fg = extended_colour(numbers, i);
        } else if (n == 39) {
            look.fg = -1;
        } else if (n >= 40 && n <= 47) {
            look.bg = n - 40;
        } else if (n == 48) {
            look.bg = extended_colour(numbers, i);
        } else if (n == 49) {
            look.bg = -1;
        } else if (n >= 90 && n <= 97) {
            look.fg = n - 90 + 8;
        } else if (n >= 100 && n <= 107) {
            look.bg = n - 100 + 8;
        }
    }
}

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    // A stray continuation byte also counts as one, so the parser always moves forward.
    return 1;
}

char32_t decode_utf8(std::string_view s) {
    if (s.empty()) return U' ';
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    switch (s.size()) {
        case 1:
            return byte(0);
        case 2:
            return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
        case 3:
            // The bytes E2 96 88 give 0x2000 + 0x580 + 0x08 = 0x2588, the full block.
            return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
        default:
            return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) |
                   ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu);
    }
}

// The PC colours a look shows.
Cell coloured(std::uint8_t code, const TerminalCell& look) {
    int fg = look.fg < 0 ? 7 : pc_colour_of_terminal(look.fg);
    // Bold selects the bright half of the colours: bold terminal red, 1, becomes PC 4 and then 12.
    if (look.bold && fg < 8) fg += 8;
    int bg = look.bg < 0 ? 0 : pc_colour_of_terminal(look.bg);
    // Swapping after the bold step moves the brightness to the background: 12 on 0 becomes 0 on
    // 12.
    if (look.reverse) std::swap(fg, bg);
    return program_glyphs().canonical(
        {code, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg), true});
}

Cell single_cell(const TerminalCell& cell) {
    const auto code = codepage437_from_unicode(decode_utf8(cell.text));
    // A character outside code page 437 makes the cell unknown, whatever its colours.
    if (!code) return {'?', 0, 0, false};
    return coloured(*code, cell);
}

// Whether a 40-column cell's second column can follow `left`: a blank on the same background
// (a terminal may erase a run of blanks in its default character colour), or a frame or block
// character continuing it, in the same look.
bool continues(const TerminalCell& left, const TerminalCell& right) {
    const char32_t c = decode_utf8(right.text);
    // The backgrounds are compared after conversion, so a default background and an explicit black
    // one agree, and reverse is taken into account.
    if (c == U' ') {
        const Cell a = coloured(' ', left);
        const Cell b = coloured(' ', right);
        return a.bg == b.bg;
    }
    TerminalCell left_look = left;
    TerminalCell right_look = right;
    // With both texts emptied, the comparison below looks at the attributes alone.
    left_look.text = right_look.text = "";
    if (left_look != right_look) return false;
    // Without UTF-8 the frames continue as - and the blocks as #.
    return c == U'-' || c == U'#' || (c >= U'\u2500' && c <= U'\u259F');
}

Cell doubled_cell(const TerminalCell& left, const TerminalCell& right) {
    const char32_t l = decode_utf8(left.text);
    const char32_t r = decode_utf8(right.text);
    // The half blocks fill the column on their side.
    if (l == kFullBlock && r == U' ') return coloured(kLeftHalfBlock, left);
    // In a doubled page continues has already required equal looks here, so the left cell's
    // colours are right for the block on the right.
    if (l == U' ' && r == kFullBlock) return coloured(kRightHalfBlock, left);
    return single_cell(left);
}

}  // namespace

int pc_colour_of_terminal(int terminal_colour) {
    if (terminal_colour < 0 || terminal_colour > 15) return 0;
    // The low three bits choose the colour and bit 8 keeps it bright: terminal 9 becomes 4 + 8 =
    // 12.
    return kPcOfTerminal[static_cast<std::size_t>(terminal_colour & 7)] + (terminal_colour & 8);
}

TerminalLines parse_capture(std::string_view captured) {
    TerminalLines lines(1);
    // The look lives outside the loop because a colour set on one line stays in force on the next.
    TerminalCell look;
    std::size_t i = 0;
    while (i < captured.size()) {
        const char c = captured[i];
        if (c == '\n') {
            lines.emplace_back();
            ++i;
        } else if (c == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
            std::size_t end = i + 2;
            // A sequence runs up to its final byte, 0x40 to 0x7E. Only those ending in m are
            // applied; the others are skipped whole.
            while (end < captured.size() && (captured[end] < 0x40 || captured[end] > 0x7E))
                ++end;
            if (end < captured.size() && captured[end] == 'm')
                apply_sgr(captured.substr(i + 2, end - i - 2), look);
            // For a sequence cut off by the end of the capture this goes past the size, which ends
            // the loop.
            i = end + 1;
        } else {
            const std::size_t length = utf8_length(static_cast<unsigned char>(c));
            TerminalCell cell = look;
            cell.text = std::string(captured.substr(i, length));
            lines.back().push_back(cell);
            i += length;
        }
    }
    if (lines.back().empty()) lines.pop_back();  // the capture's last line end
    return lines;
}

std::optional<DecodedScreen> terminal_page(const TerminalLines& lines) {
    // Fewer than 25 lines are no page; lines after the 25th are ignored.
    if (static_cast<int>(lines.size()) < kPageLines) return std::nullopt;
    // tmux leaves out the cells of a line past the last one written (the rest of a line erased
    // in the default colours): blanks.
    static const TerminalCell kBlank;
    const auto at = [&](int line, int column) -> const TerminalCell& {
        const auto& cells = lines[static_cast<std::size_t>(line)];
        return static_cast<std::size_t>(column) < cells.size()
                   ? cells[static_cast<std::size_t>(column)]
                   : kBlank;
    };
    // One pair of columns that does not continue makes the whole page 80 columns wide. A page of
    // blanks on a single background counts as 40 columns.
    bool doubled = true;
    for (int line = 0; line < kPageLines && doubled; ++line) {
        for (int column = 0; column < kPageColumns && doubled; column += 2)
            doubled = continues(at(line, column), at(line, column + 1));
    }
    const int columns = doubled ? kPageColumns / 2 : kPageColumns;
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(columns * kPageLines));
    for (int line = 0; line < kPageLines; ++line) {
        for (int column = 0; column < columns; ++column) {
            // In a doubled page, column 3 is read from terminal columns 6 and 7.
            cells.push_back(doubled ? doubled_cell(at(line, 2 * column), at(line, 2 * column + 1))
                                    : single_cell(at(line, column)));
        }
    }
    return DecodedScreen(program_glyphs(), columns, kPageLines, std::move(cells));
}

Picture page_picture(const DecodedScreen& page) {
    // A 40-column page is drawn at double width, so both kinds give a picture of the same size.
    const int scale = page.cols() == kPageColumns ? 1 : 2;
    Picture picture;
    picture.width = kPageColumns * GlyphSet::glyph_width;
    picture.height = kPageLines * GlyphSet::glyph_height;
    picture.rgb.assign(static_cast<std::size_t>(picture.width * picture.height), 0);
    for (int row = 1; row <= page.rows(); ++row) {
        for (int col = 1; col <= page.cols(); ++col) {
            const Cell& cell = page.cell(row, col);
            // An unknown cell is drawn as a question mark in colour 15 on 0, so it stands out in
            // the picture.
            const GlyphSet::Rows& rows = program_glyphs().rows_of(cell.known ? cell.ch : '?');
            const std::uint32_t fg = text_colours_rgb[cell.known ? cell.fg : 15u];
            const std::uint32_t bg = text_colours_rgb[cell.known ? cell.bg : 0u];
            for (int y = 0; y < GlyphSet::glyph_height; ++y) {
                for (int x = 0; x < GlyphSet::glyph_width * scale; ++x) {
                    // The leftmost pixel is the highest bit. At scale 2, x 4 and 5 both test 0x80
                    // >> 2 = 0x20, which doubles each pixel sideways.
                    const bool ink =
                        (rows[static_cast<std::size_t>(y)] & (0x80 >> (x / scale))) != 0;
                    const int px = (col - 1) * GlyphSet::glyph_width * scale + x;
                    const int py = (row - 1) * GlyphSet::glyph_height + y;
                    picture.rgb[static_cast<std::size_t>(py * picture.width + px)] = ink ? fg : bg;
                }
            }
        }
    }
    return picture;
}

}  // namespace newcomer::testing
