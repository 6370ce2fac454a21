// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The glyph sets as one byte per glyph row (bit 7 the leftmost pixel), and the pixel masks a row
// byte expands to, so that a cell row is drawn as pixel = background ^ ((foreground ^
// background) & mask): a few whole-row operations instead of a test per pixel.
//
// Read-only once built, so any thread may use them.

#include <array>
#include <cstdint>

namespace newcomer {

struct GlyphRows {
    std::array<std::uint8_t, 256 * 16> vga;  // charset8x16: 16 row bytes per glyph
    std::array<std::uint8_t, 256 * 8> cga;   // charset8x8: 8 row bytes per glyph
};

// Built from the glyph sets the first time it is asked for.
const GlyphRows& glyph_rows();

// For each row byte: 8 pixels, all ones where the bit is set and zero elsewhere.
extern const std::array<std::array<std::uint32_t, 8>, 256> pixel_masks;
// The same with every pixel twice, for the fonts that draw each glyph pixel twice in width.
extern const std::array<std::array<std::uint32_t, 16>, 256> doubled_pixel_masks;

}  // namespace newcomer
