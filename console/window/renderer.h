// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window and its picture: opens the SDL video mode, draws the displayed text page (only the
// cells that changed), blinking and the cursor, the modal box, scales the picture into the
// window or full-screen mode, and handles Alt+Enter and the player's resizing.
//
// Event thread only. The only file that sets SDL video modes.

#include <memory>
#include <optional>
#include <utility>

#include "console/text_screen/display_handoff.h"
#include "console/text_screen/text_screen.h"
#include "console/window/message_box_view.h"
#include "console/window/window_settings.h"
#include "console/window/window_state.h"

namespace newcomer {

class Renderer {
  public:
    Renderer(const TextScreen& screen, DisplayHandoff& handoff, WindowState& window,
             MessageBoxView& box);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Start-up: reads SDL's full-screen modes and the screen's size into the window state, sets
    // the mouse pointer, the icon and the caption.
    void start();
    // The window the player wants; before the first frame.
    void choose(const WindowSettings& settings);
    // One frame. Returns true when the window shows a new picture.
    bool display();
    // Shutdown: hides and frees the mouse pointer.
    void stop();

    // Alt+Enter presses to step through the full-screen modes at the next frame.
    void add_full_screen_presses(int presses);
    // The player gave the window this size; the next frame takes it.
    void window_resized(int width, int height);

    // The pixel of the page's picture under window pixel (x, y); nothing outside the picture.
    std::optional<std::pair<int, int>> picture_point(int x, int y) const;

    // The window as it is now, to be remembered: its size in a window, the picture's shape and
    // whether it is in full screen.
    WindowSettings settings() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace newcomer
