// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A cell's attribute byte as terminal colours: the PC's 16 character colours and 8 background
// colours, on a terminal with 16 colours, with 8 (bright character colours shown bold) or with
// none (a coloured background shown in reverse).

#include <cstdint>

namespace newcomer {

enum class TerminalColours : std::uint8_t { none, eight, sixteen };

// The colour numbers the terminal knows (curses' COLOR_BLACK ... COLOR_WHITE, 8-15 the bright
// ones) for the PC's colour numbers 0-15, whose order differs: blue is 1 on the PC, 4 here.
int terminal_colour(int pc_colour);

// How one attribute byte is shown: the colour pair (0 the terminal's default, light grey on
// black), bold, blinking, reversed.
struct CellLook {
    short pair = 0;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

CellLook cell_look(std::uint8_t attribute, TerminalColours colours);

// The pairs `colours` needs: numbers 1 to pair_count() - 1, each with the character colour and
// the background colour pair_colours() gives.
int pair_count(TerminalColours colours);
struct PairColours {
    int foreground = 7;
    int background = 0;
};
PairColours pair_colours(short pair);

}  // namespace newcomer
