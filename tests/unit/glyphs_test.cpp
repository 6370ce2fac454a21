// SPDX-License-Identifier: GPL-2.0-or-later
// The built-in glyph sets: the characters the screen draws, in code page 437 order.

#include <gtest/gtest.h>

#include <string>

#include "console/window/glyphs.h"

namespace newcomer {
namespace {

struct GlyphSet {
    const char* name;
    const std::uint8_t* data;
    int height;
};
const GlyphSet kSets[] = {{"8x16", charset8x16.data(), 16}, {"8x8", charset8x8.data(), 8}};

bool pixel(const GlyphSet& set, int code, int x, int y) {
    return set.data[(code * set.height + y) * 8 + x] != 0;
}

int lit_pixels(const GlyphSet& set, int code) {
    int count = 0;
    for (int y = 0; y < set.height; ++y) {
        for (int x = 0; x < 8; ++x)
            count += pixel(set, code, x, y) ? 1 : 0;
    }
    return count;
}

TEST(Glyphs, AreInCodePage437Order) {
    for (const GlyphSet& set : kSets) {
        SCOPED_TRACE(set.name);
        EXPECT_EQ(lit_pixels(set, 0), 0);                 // NUL
        EXPECT_EQ(lit_pixels(set, 32), 0);                // space
        EXPECT_EQ(lit_pixels(set, 255), 0);               // no-break space
        EXPECT_EQ(lit_pixels(set, 219), 8 * set.height);  // full block
        // Upper half block: lit from the top row, nothing in the bottom half.
        EXPECT_TRUE(pixel(set, 223, 0, 0) && pixel(set, 223, 7, 0));
        for (int y = set.height / 2; y < set.height; ++y)
            EXPECT_FALSE(pixel(set, 223, 0, y));
        // Horizontal double bar (205): two full-width rows, joining its neighbours.
        int full_rows = 0;
        for (int y = 0; y < set.height; ++y) {
            bool full = true;
            for (int x = 0; x < 8; ++x)
                full = full && pixel(set, 205, x, y);
            full_rows += full ? 1 : 0;
        }
        EXPECT_EQ(full_rows, 2);
        // Double top-left corner (201): joins the right edge and the bottom edge, never the
        // left or the top.
        bool right = false, bottom = false, left = false, top = false;
        for (int i = 0; i < set.height; ++i) {
            right = right || pixel(set, 201, 7, i);
            left = left || pixel(set, 201, 0, i);
        }
        for (int x = 0; x < 8; ++x) {
            bottom = bottom || pixel(set, 201, x, set.height - 1);
            top = top || pixel(set, 201, x, 0);
        }
        EXPECT_TRUE(right && bottom);
        EXPECT_FALSE(left || top);
        // Letters and digits: drawn, each unlike the next.
        const auto glyph = [&](int code) {
            return std::string(reinterpret_cast<const char*>(set.data) + code * 8 * set.height,
                               static_cast<std::size_t>(8 * set.height));
        };
        for (const char* run : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789"}) {
            for (const char* c = run; *c != 0; ++c) {
                EXPECT_GT(lit_pixels(set, *c), 0) << *c;
                if (c[1] != 0) {
                    EXPECT_NE(glyph(c[0]), glyph(c[1])) << *c;
                }
            }
        }
    }
}

// Mirrored pairs of code page 437 show mirrored glyphs, within a pixel's shift sideways. The
// 8 x 8 set comes from a code-page-865 font, which has the currency sign at 175; the program
// draws 437's right-pointing guillemet there instead.
TEST(Glyphs, MirroredPairsAreMirrored) {
    const struct { int left, right; } pairs[] = {{'<', '>'}, {174, 175}};
    for (const GlyphSet& set : kSets) {
        for (const auto& pair : pairs) {
            SCOPED_TRACE(::testing::Message() << set.name << " " << pair.left << "/" << pair.right);
            bool matched = false;
            for (int shift = -1; shift <= 1 && !matched; ++shift) {
                bool same = true;
                for (int y = 0; y < set.height; ++y) {
                    for (int x = 0; x < 8; ++x) {
                        const int from = 7 - x + shift;
                        const bool mirrored =
                            from >= 0 && from < 8 && pixel(set, pair.left, from, y);
                        same = same && mirrored == pixel(set, pair.right, x, y);
                    }
                }
                matched = same;
            }
            EXPECT_TRUE(matched);
            EXPECT_GT(lit_pixels(set, pair.right), 0);
        }
    }
}

}  // namespace
}  // namespace newcomer
