// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/picture_fit.h"

#include <algorithm>
#include <cstdint>

namespace newcomer {
namespace {

// a * b / c rounded to the nearest whole number, without overflow for any int sizes.
int scaled(int a, int b, int c) {
    // Widened before multiplying, since the product of two ints may not fit in an int.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Adding c to the doubled product rounds to nearest: 5 * 3 / 4 gives (30 + 4) / 8 = 4, where
    // plain division would give 3.
    return static_cast<int>((2 * product + c) / (2 * static_cast<std::int64_t>(c)));
}

}  // namespace

PixelSize shown_size(PixelSize picture, Aspect aspect) {
    if (picture.empty()) return {};
    if (aspect == Aspect::square) return picture;
    return {picture.width, std::max(1, scaled(picture.width, 3, 4))};
}

PixelRect fit_picture(PixelSize area, PixelSize picture, Aspect aspect) {
    if (area.empty() || picture.empty()) return {};
    const PixelSize shape = shown_size(picture, aspect);
    PixelSize fitted;
    // Compare the two shapes' proportions exactly: the wider one is bounded by its width.
    if (static_cast<std::int64_t>(area.width) * shape.height <=
        static_cast<std::int64_t>(area.height) * shape.width) {
        // The clamp keeps a very flat picture at least one pixel high, and keeps rounding from
        // exceeding the area.
        fitted = {area.width,
                  std::clamp(scaled(area.width, shape.height, shape.width), 1, area.height)};
    } else {
        // For 640 x 400 in 1920 x 1080, 768000 exceeds 691200, so the height is the limit: the
        // width becomes 1728, with bars of 96 on each side.
        fitted = {std::clamp(scaled(area.height, shape.width, shape.height), 1, area.width),
                  area.height};
    }
    return {(area.width - fitted.width) / 2, (area.height - fitted.height) / 2, fitted.width,
            fitted.height};
}

int largest_scale(PixelSize area, PixelSize picture, Aspect aspect) {
    const PixelSize shape = shown_size(picture, aspect);
    // An empty picture has an empty shape, so this test also guards the divisions below.
    if (area.empty() || shape.empty()) return 0;
    // Both sides must fit: 1920 x 1080 holds 640 x 400 three times across but twice down, giving
    // 2.
    return std::min(area.width / shape.width, area.height / shape.height);
}

PixelSize at_least_shown_size(PixelSize window, PixelSize picture, Aspect aspect) {
    const PixelSize shape = shown_size(picture, aspect);
    return {std::max(window.width, shape.width), std::max(window.height, shape.height)};
}

}  // namespace newcomer
