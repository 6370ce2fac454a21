// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/palette.h"

#include "console/text_screen/text_colours.h"

#include <cstddef>

namespace newcomer {
namespace {

// The VGA's colour registers hold 6 bits per channel; the top bits repeat into the low ones.
constexpr std::uint32_t dac_to_8bit(std::uint32_t level_6bit) {
    return (level_6bit << 2) | (level_6bit >> 4);
}

constexpr std::uint32_t rgb_6bit(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (dac_to_8bit(r) << 16) | (dac_to_8bit(g) << 8) | dac_to_8bit(b);
}

// 16-31: a grey ramp.
constexpr std::array<std::uint32_t, 16> kGreyLevels6bit{0,  5,  8,  11, 14, 17, 20, 24,
                                                        28, 32, 36, 40, 45, 50, 56, 63};

// 32-247: nine blocks of 24 hues, for three brightnesses (bright, medium, dark) times three
// saturations (strong, moderate, weak). Each block walks the colour wheel from blue through
// magenta, red, yellow and green to cyan, in 24 steps of five channel levels (low to high).
// clang-format off
constexpr std::array<std::array<std::uint32_t, 5>, 9> kHueLevels6bit{{
    {0x00, 0x10, 0x1F, 0x2F, 0x3F}, {0x1F, 0x27, 0x2F, 0x37, 0x3F}, {0x2D, 0x31, 0x36, 0x3A, 0x3F},
    {0x00, 0x07, 0x0E, 0x15, 0x1C}, {0x0E, 0x11, 0x15, 0x18, 0x1C}, {0x14, 0x16, 0x18, 0x1A, 0x1C},
    {0x00, 0x04, 0x08, 0x0C, 0x10}, {0x08, 0x0A, 0x0C, 0x0E, 0x10}, {0x0B, 0x0C, 0x0D, 0x0F, 0x10},
}};
// clang-format on

// The level (0-4) of one channel at step `step` (0-23) of the wheel. The wheel is six
// sections of four steps; in each, one channel rises or falls while the others hold.
constexpr std::size_t wheel_level(std::size_t step, std::size_t channel) {
    // Red, green and blue levels at the start of each section.
    constexpr std::array<std::array<std::size_t, 3>, 7> kCorners{{
        {0, 0, 4},  // blue
        {4, 0, 4},  // magenta
        {4, 0, 0},  // red
        {4, 4, 0},  // yellow
        {0, 4, 0},  // green
        {0, 4, 4},  // cyan
        {0, 0, 4},  // back to blue
    }};
    const std::size_t section = step / 4;
    const std::size_t along = step % 4;
    const std::size_t from = kCorners[section][channel];
    const std::size_t to = kCorners[section + 1][channel];
    return to >= from ? from + along * (to - from) / 4 : from - along * (from - to) / 4;
}

constexpr std::array<std::uint32_t, 256> make_palette() {
    std::array<std::uint32_t, 256> palette{};
    for (std::size_t i = 0; i < text_colours.size(); ++i)
        palette[i] = text_colours[i];
    for (std::size_t i = 0; i < kGreyLevels6bit.size(); ++i) {
        const std::uint32_t level = kGreyLevels6bit[i];
        palette[16 + i] = rgb_6bit(level, level, level);
    }
    std::size_t entry = 32;
    for (const auto& levels : kHueLevels6bit) {
        for (std::size_t step = 0; step < 24; ++step) {
            palette[entry++] = rgb_6bit(levels[wheel_level(step, 0)], levels[wheel_level(step, 1)],
                                        levels[wheel_level(step, 2)]);
        }
    }
    // 248-255 stay black.
    return palette;
}

}  // namespace

const std::array<std::uint32_t, 256> palette_256 = make_palette();

}  // namespace newcomer
