// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window and its picture: opens the SDL video mode, draws the displayed text page (only the
// cells that changed), blinking and the cursor, the modal box, and handles Alt+Enter.
//
// Event thread only. The only file that sets SDL video modes.

#include <memory>

#include "console/text_screen/display_handoff.h"
#include "console/text_screen/text_screen.h"
#include "console/window/message_box_view.h"
#include "console/window/window_state.h"

namespace newcomer {

class Renderer {
  public:
    Renderer(TextScreen& screen, DisplayHandoff& handoff, WindowState& window, MessageBoxView& box);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Start-up: reads SDL's full-screen modes into the window state, sets the mouse pointer,
    // the icon and the caption.
    void start();
    // One frame. Returns true when the window shows a new picture.
    bool display();
    // Shutdown: hides and frees the mouse pointer.
    void stop();

    // Alt+Enter presses to step through the full-screen modes at the next frame.
    void add_full_screen_presses(int presses);

    // Window pixel offsets of the picture inside a larger full-screen mode (for mouse clicks).
    int offset_x() const;
    int offset_y() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace newcomer
