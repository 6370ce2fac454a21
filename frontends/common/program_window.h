// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window side of the program, for the front ends that show the game in an SDL window (the
// desktop's, the page's canvas): the full-screen state, the error box's view, the renderer and
// the event pass, set up in the order the start-up needs. The window itself opens on the first
// render pass.

#include "console/window/event_pass.h"
#include "console/window/message_box_view.h"
#include "console/window/renderer.h"
#include "console/window/window_state.h"
#include "runtime/runtime_sides.h"

namespace newcomer {

class ProgramWindow {
  public:
    // `translation` brings the key numbers of the platform's SDL to SDL 1.2's; `stray` tells a
    // key press that no key made (event_pass.h).
    explicit ProgramWindow(EventSide rt, KeyTranslation translation = {}, StrayKeyPress stray = {});
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // Once SDL has started: takes over the key states and switches on key repeat and Unicode,
    // reads the full-screen modes, sets the pointer, icon and caption.
    void start();
    // The shutdown: the pointer hidden and freed.
    void stop() { renderer_.stop(); }

    // The main loop's passes: a frame of the renderer, an event pass.
    bool show() { return renderer_.display(); }
    bool read() { return events_.run(); }

    Renderer& renderer() { return renderer_; }
    EventPass& events() { return events_; }
    const WindowState& state() const { return window_; }

  private:
    WindowState window_;
    MessageBoxView box_;
    Renderer renderer_;
    EventPass events_;
};

}  // namespace newcomer
