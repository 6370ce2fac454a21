// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sixteen text colours of the PC colour display, as the window must show them. Kept here on
// its own, not taken from the program, so that a whole-program test checks the program's colours.

#include <array>
#include <cstdint>
#include <optional>

namespace newcomer::testing {

inline constexpr std::array<std::uint32_t, 16> text_colours_rgb{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA,  //  0 black, blue, green, cyan
    0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,  //  4 red, magenta, brown, light grey
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,  //  8 dark grey, light blue, light green, light cyan
    0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,  // 12 light red, light magenta, yellow, white
};

// The colour number of a picture colour, or nothing when it is not a text colour.
inline std::optional<std::uint8_t> text_colour_of(std::uint32_t rgb) {
    for (std::size_t i = 0; i < text_colours_rgb.size(); ++i) {
        if (text_colours_rgb[i] == rgb) return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

}  // namespace newcomer::testing
