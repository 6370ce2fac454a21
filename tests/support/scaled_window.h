// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A window (or full screen) that shows the program's 640 x 400 picture scaled: the picture read
// back down at the centre of each of its pixels, and a wait for the window to show a screen
// there with black bars around it.

#include <gtest/gtest.h>

#include <chrono>

#include "tests/support/game_screens.h"
#include "tests/support/picture.h"
#include "tests/support/player_harness.h"

namespace newcomer::testing {

// Where a scaled picture lies in the window, in window pixels.
struct PictureArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The picture of `picture_width` x `picture_height` pixels shown scaled in `area` of `window`,
// each of its pixels read at the centre of the window pixels showing it.
Picture sample_down(const Picture& window, const PictureArea& area, int picture_width = 640,
                    int picture_height = 400);

// Captures the window (`whole_screen`: the screen) until it is `window_width` x
// `window_height`, shows in `area` a picture that passes `check` once sampled down, and is
// black everywhere else.
::testing::AssertionResult wait_for_scaled_screen(
    PlayerHarness& h, int window_width, int window_height, const PictureArea& area,
    const ScreenCheck& check, bool whole_screen = false,
    std::chrono::milliseconds timeout = std::chrono::seconds(20));

// What a window manager does when the player drags the window to the top-left corner of the
// screen and its edge to make it `width` x `height` (xdotool).
::testing::AssertionResult move_and_resize(PlayerHarness& h, int width, int height);

}  // namespace newcomer::testing
