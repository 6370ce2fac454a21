// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Writing the 0xRRGGBB picture into a 32-bit surface whose channels lie elsewhere (a browser's
// canvas keeps red in the lowest byte and wants its alpha byte opaque). SDL-free: the renderer
// passes the surface's masks.

#include <cstdint>

#include "console/window/pixel_target.h"

namespace newcomer {

struct ChannelMasks {
    std::uint32_t red = 0xFF0000;
    std::uint32_t green = 0x00FF00;
    std::uint32_t blue = 0x0000FF;
    std::uint32_t alpha = 0;

    // The picture's own layout: it can be drawn straight into the surface.
    bool is_xrgb() const { return red == 0xFF0000 && green == 0x00FF00 && blue == 0x0000FF; }
    // Each colour mask is one run of 8 bits, and no two masks overlap.
    bool writable() const;
};

// Writes the `width` x `height` pixels of `picture` (0xRRGGBB) to `surface`, `pitch_pixels`
// apart, each channel where `masks` put it and the alpha bits (if any) all set.
void write_in_channel_order(const PixelTarget& picture, std::uint32_t* surface, int pitch_pixels,
                            const ChannelMasks& masks);

}  // namespace newcomer
