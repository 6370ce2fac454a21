// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/glyph_masks.h"

#include <cstddef>

#include "console/window/glyphs.h"

namespace newcomer {
namespace {

// Turns glyph sets that hold one byte per pixel into one byte per row, and builds the tables that
// expand such a byte into pixel masks. Both sides put the leftmost pixel in bit 7, and must keep
// agreeing on that. The rows are packed on first use, the masks at compile time.
template <std::size_t kGlyphBytes>
void pack_rows(const std::array<std::uint8_t, kGlyphBytes>& glyphs, std::uint8_t* rows) {
    for (std::size_t row = 0; row < kGlyphBytes / 8; ++row) {
        std::uint8_t bits = 0;
        for (std::size_t px = 0; px < 8; ++px) {
            // Any nonzero byte counts as set: pixels 0 and 7 alone give 0x81.
            if (glyphs[row * 8 + px] != 0) bits = static_cast<std::uint8_t>(bits | 0x80u >> px);
        }
        rows[row] = bits;
    }
}

GlyphRows build_glyph_rows() {
    GlyphRows rows{};
    pack_rows(charset8x16, rows.vga.data());
    pack_rows(charset8x8, rows.cga.data());
    return rows;
}

template <std::size_t kWidth>
constexpr std::array<std::array<std::uint32_t, kWidth>, 256> make_masks() {
    constexpr std::size_t repeat = kWidth / 8;
    std::array<std::array<std::uint32_t, kWidth>, 256> masks{};
    for (std::size_t bits = 0; bits < 256; ++bits) {
        for (std::size_t px = 0; px < kWidth; ++px) {
            // With 16 pixels, repeat is 2, so pixels 0 and 1 both test bit 7.
            const bool set = (bits & (0x80u >> (px / repeat))) != 0;
            masks[bits][px] = set ? 0xFFFFFFFFu : 0u;
        }
    }
    return masks;
}

}  // namespace

const GlyphRows& glyph_rows() {
    static const GlyphRows rows = build_glyph_rows();
    return rows;
}

constinit const std::array<std::array<std::uint32_t, 8>, 256> pixel_masks = make_masks<8>();
constinit const std::array<std::array<std::uint32_t, 16>, 256> doubled_pixel_masks =
    make_masks<16>();

}  // namespace newcomer
