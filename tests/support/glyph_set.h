// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 8 x 16 glyphs as row bitmaps, for recognising characters in a captured picture. Glyphs
// with the same bitmap (space, 0 and 255) cannot be told apart on the screen: each bitmap has
// one canonical code, the lowest that draws it.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace newcomer::testing {

// One screen cell as the player sees it: character and colour numbers (0-15 each).
struct Cell {
    std::uint8_t ch = 32;
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool known = true;  // false where the picture showed no glyph in two text colours

    bool operator==(const Cell&) const = default;
};

class GlyphSet {
  public:
    static constexpr int glyph_width = 8;
    static constexpr int glyph_height = 16;
    using Rows = std::array<std::uint8_t, glyph_height>;  // bit 7 is the leftmost pixel

    // From a table of 256 glyphs, 8 x 16 pixels each, one byte per pixel (0 background).
    explicit GlyphSet(std::span<const std::uint8_t, 256 * 128> charset8x16);

    const Rows& rows_of(std::uint8_t code) const { return bitmaps_[code]; }
    // The canonical code that draws exactly these rows, if any.
    std::optional<std::uint8_t> code_of(const Rows& rows) const;

    // The one representative of every cell drawing the same pixels: a cell of one colour is
    // a space in that colour on itself; a glyph whose inverse is also a glyph (the bullet and
    // its inverse) takes the lower code, with the colours swapped if need be.
    Cell canonical(Cell cell) const;
    bool same_picture(Cell a, Cell b) const { return canonical(a) == canonical(b); }

  private:
    std::array<Rows, 256> bitmaps_{};
    std::map<Rows, std::uint8_t> codes_;
};

// The 8 x 16 glyphs the program draws with.
const GlyphSet& program_glyphs();

}  // namespace newcomer::testing
