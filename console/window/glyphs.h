// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The built-in code-page-437 glyph sets and the cell size of each font number.
//
// Both sets hold one byte per pixel (0 background, anything else foreground), row by row, left
// to right; glyph c starts at c * width * height. They are generated from two of Debian's console
// fonts (package console-data) by tools/make_glyphs.py. Read-only, so both threads may use them.

#include <array>
#include <cstdint>

namespace newcomer {

inline constexpr int kGlyphCount = 256;

// The 8 x 16 set, for fonts 14 to 17 (14 and 15 use its first 14 rows): 128 bytes per glyph.
extern const std::array<std::uint8_t, kGlyphCount * 8 * 16> charset8x16;
// The 8 x 8 set, for the 8-pixel-high fonts 8 and 9: 64 bytes per glyph.
extern const std::array<std::uint8_t, kGlyphCount * 8 * 8> charset8x8;

// Cell size in pixels by font number; 0 for numbers that are no font.
// clang-format off
//                                       font: 0  1  2  3  4  5  6  7  8   9 10 11 12 13  14  15  16  17
inline constexpr std::array<int, 18> fontwidth{0, 0, 0, 0, 0, 0, 0, 0, 8, 16, 0, 0, 0, 0,  8, 16,  8, 16};
inline constexpr std::array<int, 18> fontheight{0, 0, 0, 0, 0, 0, 0, 0, 8,  8, 0, 0, 0, 0, 14, 14, 16, 16};
// clang-format on

// True for the font numbers the screen knows (8, 9, 14, 15, 16 and 17).
constexpr bool is_font(std::int32_t font) {
    return font >= 0 && font < static_cast<std::int32_t>(fontwidth.size()) && fontwidth[font] != 0;
}

}  // namespace newcomer
