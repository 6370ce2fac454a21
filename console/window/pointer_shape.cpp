// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/pointer_shape.h"

#include <cstddef>

namespace newcomer {

// clang-format off
const std::array<std::string_view, 21> pointer_shape{
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.........X",
    "X..........X",
    "X......XXXXX",
    "X...X..X",
    "X..XX..X",
    "X.X  X..X",
    "XX   X..X",
    "X     X..X",
    "      X..X",
    "       X..X",
    "       XXX",
};
// clang-format on

PointerBitmaps pointer_bitmaps() {
    PointerBitmaps bitmaps;
    for (std::size_t y = 0; y < pointer_shape.size(); ++y) {
        const std::string_view row = pointer_shape[y];
        // Rows differ in length; pixels past a string's end, and the cell's lines below the arrow,
        // keep the zero bits the arrays start with, so they stay clear.
        for (std::size_t x = 0; x < row.size(); ++x) {
            // For y = 12, x = 9 this is byte 12 * 4 + 1 = 49, and the bit is 0x80 >> 1 = 0x40.
            const std::size_t byte = y * kPointerSize / 8 + x / 8;
            const auto bit = static_cast<std::uint8_t>(0x80u >> (x % 8));
            if (row[x] == 'X') bitmaps.data[byte] |= bit;
            if (row[x] != ' ') bitmaps.mask[byte] |= bit;
        }
    }
    return bitmaps;
}

}  // namespace newcomer
