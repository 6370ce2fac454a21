// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A terminal pane read back as the PC text page it shows: tmux's capture of the pane (its
// characters with the escape sequences of their colours and attributes) parsed into terminal
// cells, and those turned back into the page's cells: code page 437 characters and the PC's
// colour numbers, 40 columns where every cell stands doubled in two terminal columns, else 80.
// The page is then drawn with the program's glyphs, so that the screen maps and checks written
// for the window read the terminal too.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/decoded_screen.h"
#include "tests/support/picture.h"

namespace newcomer::testing {

// One terminal cell as tmux holds it.
struct TerminalCell {
    std::string text = " ";  // the character, UTF-8
    int fg = -1;             // the terminal's colour number, 0-15; -1 the default colour
    int bg = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;

    bool operator==(const TerminalCell&) const = default;
};

// The cells of the pane, line by line.
using TerminalLines = std::vector<std::vector<TerminalCell>>;

// Parses `capture-pane -p -e -N` output: a line per terminal line, each cell's character after
// the SGR sequences that set its look (the look carries on from line to line, as tmux writes
// it).
TerminalLines parse_capture(std::string_view captured);

// The PC colour (0-15) of a terminal colour number (0-15): the PC counts blue as 1, the
// terminal as 4.
int pc_colour_of_terminal(int terminal_colour);

// The page in the top left 80 x 25 cells of the pane: 40 columns where every pair of terminal
// columns holds one doubled cell in one look, else 80 columns. A bright character colour is a
// colour from 8 or a bold one; the default colours are light grey on black; reverse swaps the
// two; a character the program never writes is an unknown cell. Nothing when the pane has
// fewer than 25 lines.
std::optional<DecodedScreen> terminal_page(const TerminalLines& lines);

// The page drawn as the window would draw it, 640 x 400, with the program's glyphs and the
// sixteen text colours (blink in its off phase: the character shown).
Picture page_picture(const DecodedScreen& page);

}  // namespace newcomer::testing
