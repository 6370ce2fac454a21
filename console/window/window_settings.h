// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the player wants the window: chosen by the front end (options, remembered settings) and
// handed down as plain values; read back at the end, to be remembered.

#include "console/window/picture_fit.h"
#include "console/window/pixel_target.h"

namespace newcomer {

struct WindowSettings {
    // The window's size in pixels. Empty until the window first opens, which then makes it
    // `scale` times the picture's shown size; the player's resizing changes it.
    PixelSize size{};
    int scale = 1;
    Aspect aspect = Aspect::square;
    bool full_screen = false;  // in full screen (at the start: the best-fitting mode)

    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

}  // namespace newcomer
