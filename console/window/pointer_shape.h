// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The mouse pointer: a two-colour arrow, black outline and white inside, 12 pixels wide and 21
// high in the top-left corner of a 32 x 32 cell, its hot spot the top-left pixel. SDL-free:
// the bitmaps are in the layout SDL's cursors take.

#include <array>
#include <cstdint>
#include <string_view>

namespace newcomer {

inline constexpr int kPointerSize = 32;
inline constexpr int kPointerHotX = 0;
inline constexpr int kPointerHotY = 0;

// The arrow, row by row from the top: 'X' black, '.' white, ' ' clear.
extern const std::array<std::string_view, 21> pointer_shape;

// One bit per pixel, 4 bytes per row, the leftmost pixel in the top bit. A pixel is black where
// both bits are set, white where only the mask bit is set, clear where neither is.
struct PointerBitmaps {
    std::array<std::uint8_t, kPointerSize * kPointerSize / 8> data{};
    std::array<std::uint8_t, kPointerSize * kPointerSize / 8> mask{};
};
PointerBitmaps pointer_bitmaps();

}  // namespace newcomer
