// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A 32-bit 0xRRGGBB picture in memory (the window's surface or a buffer of the same size),
// sizes and rectangles on it, and the few ways the window fills them. SDL-free, so the drawing
// code can be tested without a window.

#include <cstddef>
#include <cstdint>

namespace newcomer {

struct PixelSize {
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The smallest rectangle that holds both; an empty one adds nothing.
PixelRect united(const PixelRect& a, const PixelRect& b);

struct PixelTarget {
    std::uint32_t* pixels = nullptr;  // the top-left pixel of the whole picture
    int width = 0;
    int height = 0;
    int pitch_pixels = 0;  // distance between two rows, in pixels
    // Where the page's own picture starts (it is centred in a larger full-screen mode).
    int offset_x = 0;
    int offset_y = 0;

    std::uint32_t* row(int y) const {
        return pixels + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
    }
};

// Fills `area` of `target` (whole-target pixels, offsets ignored) with `colour`; what lies
// outside the target is left out.
void fill(const PixelTarget& target, const PixelRect& area, std::uint32_t colour);

// The bars: fills the target black around `shown`, the rectangle its picture takes.
void clear_around(const PixelTarget& target, const PixelRect& shown);

}  // namespace newcomer
