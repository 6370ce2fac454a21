// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/channel_order.h"

#include <bit>
#include <cstddef>

namespace newcomer {
namespace {

// Converts 0xRRGGBB pixels to a surface's own channel positions. The writer uses just the lowest
// set bit of each colour mask as a shift, so it relies on masks that satisfy writable() and does
// not test them itself.
bool is_byte_run(std::uint32_t mask) {
    // Dropping the trailing zeros leaves 0xFF for eight adjacent bits: 0xFF00 gives 0xFF, but
    // 0xF800 gives 0x1F. Zero is ruled out first because its count of 32 would be an invalid
    // shift.
    return mask != 0 && (mask >> std::countr_zero(mask)) == 0xFF;
}

}  // namespace

bool ChannelMasks::writable() const {
    return is_byte_run(red) && is_byte_run(green) && is_byte_run(blue) && (red & green) == 0 &&
           (red & blue) == 0 && (green & blue) == 0 && ((red | green | blue) & alpha) == 0;
}

void write_in_channel_order(const PixelTarget& picture, std::uint32_t* surface, int pitch_pixels,
                            const ChannelMasks& masks) {
    const int red_shift = std::countr_zero(masks.red);
    const int green_shift = std::countr_zero(masks.green);
    const int blue_shift = std::countr_zero(masks.blue);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* from = picture.row(y);
        std::uint32_t* to = surface + static_cast<std::ptrdiff_t>(y) * pitch_pixels;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t rgb = from[x];
            to[x] = ((rgb >> 16 & 0xFF) << red_shift) | ((rgb >> 8 & 0xFF) << green_shift) |
                    ((rgb & 0xFF) << blue_shift) | masks.alpha;
        }
    }
}

}  // namespace newcomer
