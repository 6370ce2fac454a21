// SPDX-License-Identifier: GPL-2.0-or-later
// The picture written into surfaces whose channels lie elsewhere than 0xRRGGBB: a browser's
// canvas (red in the lowest byte, alpha opaque in the highest), a blue-first surface.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/window/channel_order.h"

namespace newcomer {
namespace {

struct ChannelLayoutCase {
    const char* name;
    ChannelMasks masks;
    std::uint32_t written;  // 0x123456 as the surface holds it
};

TEST(ChannelOrder, EachChannelGoesWhereItsMaskSays) {
    const ChannelLayoutCase cases[] = {
        {"0xRRGGBB", {0xFF0000, 0x00FF00, 0x0000FF, 0}, 0x00123456},
        {"canvas bytes R, G, B, A", {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, 0xFF563412},
        {"0xBBGGRR", {0x0000FF, 0x00FF00, 0xFF0000, 0}, 0x00563412},
        {"0xRRGGBBAA", {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}, 0x123456FF},
    };
    for (const ChannelLayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.masks.writable());
        std::uint32_t picture[] = {0x123456};
        const PixelTarget from{picture, 1, 1, 1};
        std::uint32_t surface = 0xDEADBEEF;
        write_in_channel_order(from, &surface, 1, c.masks);
        EXPECT_EQ(surface, c.written) << std::hex << surface;
    }
}

TEST(ChannelOrder, OnlyThePictureOwnLayoutIsXrgb) {
    EXPECT_TRUE((ChannelMasks{0xFF0000, 0x00FF00, 0x0000FF, 0}).is_xrgb());
    EXPECT_TRUE((ChannelMasks{0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000}).is_xrgb());
    EXPECT_FALSE((ChannelMasks{0x0000FF, 0x00FF00, 0xFF0000, 0}).is_xrgb());
}

TEST(ChannelOrder, MasksThatAreNotWholeSeparateBytesCannotBeWritten) {
    const ChannelMasks cases[] = {
        {0xF800, 0x07E0, 0x001F, 0},                 // 16-bit 5-6-5
        {0x3FF00000, 0x000FFC00, 0x000003FF, 0},     // 10 bits a channel
        {0xFF0000, 0xFF0000, 0x0000FF, 0},           // two channels in one place
        {0xFF0000, 0x00FF00, 0x0000FF, 0x000000FF},  // alpha over blue
        {0, 0x00FF00, 0x0000FF, 0},                  // no red
    };
    for (const ChannelMasks& masks : cases)
        EXPECT_FALSE(masks.writable()) << std::hex << masks.red << " " << masks.green;
}

TEST(ChannelOrder, RowsKeepTheirPitchOnBothSides) {
    // A 2 x 2 picture in rows of 3 pixels, into a surface with rows of 4: the pixels beyond
    // each row's width stay as they were.
    std::vector<std::uint32_t> picture{0x010203, 0x040506, 0x777777, 0x0A0B0C, 0x0D0E0F, 0x777777};
    const PixelTarget from{picture.data(), 2, 2, 3};
    std::vector<std::uint32_t> surface(8, 0xEEEEEEEE);
    write_in_channel_order(from, surface.data(), 4,
                           {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000});
    EXPECT_EQ(surface,
              (std::vector<std::uint32_t>{0xFF030201, 0xFF060504, 0xEEEEEEEE, 0xEEEEEEEE,
                                          0xFF0C0B0A, 0xFF0F0E0D, 0xEEEEEEEE, 0xEEEEEEEE}));
}

}  // namespace
}  // namespace newcomer
