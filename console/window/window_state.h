// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's full-screen state and the Alt+Enter presses waiting to be handled.
// Event thread only: the keyboard counts the presses, the renderer consumes them.

#include <utility>
#include <vector>

namespace newcomer {

struct WindowState {
    int full_screen = 0;                     // 0 windowed, 1 best fit, 2 best 4:3 fit
    int full_screen_toggle = 0;              // Alt+Enter presses not yet handled
    std::vector<std::pair<int, int>> modes;  // full-screen sizes SDL reported, in its order
};

}  // namespace newcomer
