// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/picture.h"

#include <stdexcept>

namespace newcomer::testing {

// Cuts out a rectangle or checks the colour around one, pixel by pixel through at(), which does no
// bounds check; crop() therefore throws std::out_of_range for a rectangle that sticks out.
Picture Picture::crop(int x, int y, int crop_width, int crop_height) const {
    if (x < 0 || y < 0 || crop_width < 0 || crop_height < 0 || x + crop_width > width ||
        y + crop_height > height) {
        throw std::out_of_range("crop outside the picture");
    }
    Picture part;
    part.width = crop_width;
    part.height = crop_height;
    part.rgb.reserve(static_cast<std::size_t>(crop_width) * static_cast<std::size_t>(crop_height));
    for (int row = y; row < y + crop_height; ++row) {
        for (int col = x; col < x + crop_width; ++col)
            part.rgb.push_back(at(col, row));
    }
    return part;
}

bool Picture::uniform_outside(int x, int y, int w, int h, std::uint32_t rgb_outside) const {
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // The right and bottom edges are exclusive: x = 2 with w = 3 covers columns 2 to 4.
            // With w or h 0, every pixel counts as outside.
            const bool inside = col >= x && col < x + w && row >= y && row < y + h;
            if (!inside && at(col, row) != rgb_outside) return false;
        }
    }
    return true;
}

}  // namespace newcomer::testing
