// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/pixel_target.h"

#include <algorithm>

namespace newcomer {

// Works out which pixels of a picture to touch: joins two areas into one that covers both, and
// paints blocks of one colour clipped to the target.
PixelRect united(const PixelRect& a, const PixelRect& b) {
    // Without this, {0, 0, 0, 0} joined with {10, 10, 5, 5} would stretch to the origin and give
    // {0, 0, 15, 15}.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

void fill(const PixelTarget& target, const PixelRect& area, std::uint32_t colour) {
    const int left = std::max(area.x, 0);
    const int right = std::min(area.x + area.width, target.width);
    // std::fill needs its start at or before its end; an area wholly left or right of the target
    // breaks that.
    if (left >= right) return;
    const int bottom = std::min(area.y + area.height, target.height);
    for (int y = std::max(area.y, 0); y < bottom; ++y)
        std::fill(target.row(y) + left, target.row(y) + right, colour);
}

void clear_around(const PixelTarget& target, const PixelRect& shown) {
    constexpr std::uint32_t kBlack = 0x000000;
    const int right = shown.x + shown.width;
    const int bottom = shown.y + shown.height;
    // The top and bottom bars span the full width, so the side bars need only the picture's
    // height.
    fill(target, {0, 0, target.width, shown.y}, kBlack);
    fill(target, {0, bottom, target.width, target.height - bottom}, kBlack);
    fill(target, {0, shown.y, shown.x, shown.height}, kBlack);
    fill(target, {right, shown.y, target.width - right, shown.height}, kBlack);
}

}  // namespace newcomer
