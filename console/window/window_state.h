// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's full-screen state, the Alt+Enter presses and window sizes waiting to be handled,
// and the player's choices for the window. Event thread only: the event pass records presses
// and sizes, the renderer takes them.

#include <utility>
#include <vector>

#include "console/window/pixel_target.h"
#include "console/window/window_settings.h"

namespace newcomer {

struct WindowState {
    int full_screen = 0;                     // 0 windowed, 1 best fit, 2 best 4:3 fit
    int full_screen_toggle = 0;              // Alt+Enter presses not yet handled
    std::vector<std::pair<int, int>> modes;  // full-screen sizes SDL reported, in its order
    WindowSettings settings;                 // the window's size and the picture's shape
    PixelSize desktop{};  // the screen's size at start-up; empty when SDL cannot tell
    PixelSize resized{};  // the size the player gave the window, for the next frame to take
};

}  // namespace newcomer
