// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/cell_colours.h"

#include <array>

namespace newcomer {
namespace {

// PC colour 0-7 -> the terminal's: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr std::array<int, 8> kTerminalOfPc{0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::uint8_t kBlinkBit = 0x80;
// Pair 0 is the terminal's default colours, which the session sets to light grey on black (the
// PC's usual 7 on 0); the pair that number would have stood for, black on black, takes 7 on 0's.
constexpr int kDefaultNumber = 7 * 8 + 0;

int foreground_count(TerminalColours colours) {
    return colours == TerminalColours::sixteen ? 16 : 8;
}

}  // namespace

int terminal_colour(int pc_colour) {
    return kTerminalOfPc[static_cast<std::size_t>(pc_colour & 7)] + (pc_colour & 8);
}

CellLook cell_look(std::uint8_t attribute, TerminalColours colours) {
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 7;
    CellLook look;
    look.blink = (attribute & kBlinkBit) != 0;
    if (colours == TerminalColours::none) {
        look.bold = foreground >= 8;
        look.reverse = background != 0;
        return look;
    }
    const int shown_foreground = colours == TerminalColours::sixteen ? foreground : foreground & 7;
    look.bold = colours == TerminalColours::eight && foreground >= 8;
    int number = shown_foreground * 8 + background;
    if (number == kDefaultNumber) {
        number = 0;
    } else if (number == 0) {
        number = kDefaultNumber;
    }
    look.pair = static_cast<short>(number);
    return look;
}

int pair_count(TerminalColours colours) {
    return colours == TerminalColours::none ? 0 : foreground_count(colours) * 8;
}

PairColours pair_colours(short pair) {
    const int number = pair == kDefaultNumber ? 0 : pair;
    return {terminal_colour(number / 8), terminal_colour(number % 8)};
}

}  // namespace newcomer
