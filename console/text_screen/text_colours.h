// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sixteen colours of the PC colour text display, 0xRRGGBB, by colour number. A new text page
// copies them into entries 0-15 of its palette; they are also the first sixteen entries of the
// renderer's built-in palette.

#include <array>
#include <cstdint>

namespace newcomer {

inline constexpr std::array<std::uint32_t, 16> text_colours = {
    0x000000,  //  0 black
    0x0000AA,  //  1 blue
    0x00AA00,  //  2 green
    0x00AAAA,  //  3 cyan
    0xAA0000,  //  4 red
    0xAA00AA,  //  5 magenta
    0xAA5500,  //  6 brown
    0xAAAAAA,  //  7 light grey
    0x555555,  //  8 dark grey
    0x5555FF,  //  9 light blue
    0x55FF55,  // 10 light green
    0x55FFFF,  // 11 light cyan
    0xFF5555,  // 12 light red
    0xFF55FF,  // 13 light magenta
    0xFFFF55,  // 14 yellow
    0xFFFFFF,  // 15 white
};

}  // namespace newcomer
