// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/glyph_set.h"

#include <algorithm>

#include "console/window/glyphs.h"

namespace newcomer::testing {
namespace {

// Brings cells that look the same on the screen to one form, so that they compare equal. The
// constructor packs the charset into row bitmaps and maps each bitmap to its lowest code.
// canonical uses that map and the inverse bitmap to choose one code and colour order. The tables
// do not change after construction, and program_glyphs shares a single set built on first use.
GlyphSet::Rows inverse(const GlyphSet::Rows& rows) {
    GlyphSet::Rows out{};
    std::ranges::transform(rows, out.begin(),
                           [](std::uint8_t r) { return static_cast<std::uint8_t>(~r); });
    return out;
}

bool all_equal(const GlyphSet::Rows& rows, std::uint8_t value) {
    return std::ranges::all_of(rows, [value](std::uint8_t r) { return r == value; });
}

}  // namespace

GlyphSet::GlyphSet(std::span<const std::uint8_t, 256 * 128> charset8x16) {
    for (int code = 0; code < 256; ++code) {
        Rows& rows = bitmaps_[static_cast<std::size_t>(code)];
        for (int y = 0; y < glyph_height; ++y) {
            std::uint8_t bits = 0;
            for (int x = 0; x < glyph_width; ++x) {
                // Each glyph takes 128 bytes, 8 to a row: code 65, row 2, column 3 is at 8320 + 16
                // + 3 = 8339. Column 0 sets 0x80 and column 7 sets 0x01.
                const std::size_t at = static_cast<std::size_t>(code * 128 + y * 8 + x);
                if (charset8x16[at] != 0) bits = static_cast<std::uint8_t>(bits | (0x80 >> x));
            }
            rows[static_cast<std::size_t>(y)] = bits;
        }
        codes_.emplace(rows, static_cast<std::uint8_t>(code));  // keeps the lowest code
    }
}

std::optional<std::uint8_t> GlyphSet::code_of(const Rows& rows) const {
    const auto found = codes_.find(rows);
    if (found == codes_.end()) return std::nullopt;
    return found->second;
}

Cell GlyphSet::canonical(Cell cell) const {
    if (!cell.known) return cell;
    const Rows& rows = bitmaps_[cell.ch];
    if (cell.fg == cell.bg || all_equal(rows, 0x00)) return {32, cell.bg, cell.bg, true};
    if (all_equal(rows, 0xFF)) return {32, cell.fg, cell.fg, true};
    // Has a value for every code, since the constructor entered each bitmap in the map.
    const std::uint8_t code = *code_of(rows);
    const auto inverse_code = code_of(inverse(rows));
    // If a glyph had code 8 and its inverse 7, code 8 in 15 on 1 would become code 7 in 1 on 15,
    // which draws the same pixels.
    if (inverse_code && *inverse_code < code) return {*inverse_code, cell.bg, cell.fg, true};
    return {code, cell.fg, cell.bg, true};
}

const GlyphSet& program_glyphs() {
    static const GlyphSet glyphs{std::span<const std::uint8_t, 256 * 128>(charset8x16)};
    return glyphs;
}

}  // namespace newcomer::testing
