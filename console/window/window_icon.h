// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's icon: a 32 x 32 picture of a PC monitor showing the game's jewel, kept in the
// program as the bytes of an 8-bit BMP file for SDL to load. SDL-free.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace newcomer {

inline constexpr int kIconSize = 32;
inline constexpr int kIconColours = 16;  // the sixteen text colours
// File header, info header, colour table, one byte per pixel (rows are already 4-byte aligned).
inline constexpr std::size_t kIconBmpBytes = 14 + 40 + kIconColours * 4 + kIconSize * kIconSize;

// The picture, row by row from the top: one hexadecimal digit per pixel, a text colour number.
extern const std::array<std::string_view, kIconSize> window_icon_picture;

// The picture as a BMP file with a colour table of the sixteen text colours.
extern const std::array<std::uint8_t, kIconBmpBytes> window_icon_bmp;

}  // namespace newcomer
