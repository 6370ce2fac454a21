// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A captured picture: 24-bit colours (0xRRGGBB), row by row from the top left.

#include <cstdint>
#include <vector>

namespace newcomer::testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // width * height colours

    std::uint32_t at(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
    }
    // The part of the picture at (x, y) of the given size; it must lie inside the picture.
    Picture crop(int x, int y, int crop_width, int crop_height) const;
    // True when every pixel outside the rectangle (x, y, w, h) has the colour `rgb_outside`.
    bool uniform_outside(int x, int y, int w, int h, std::uint32_t rgb_outside) const;

    bool operator==(const Picture&) const = default;
};

}  // namespace newcomer::testing
