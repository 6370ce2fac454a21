// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One event pass of the main loop: key repeat and lock states brought in line with the system,
// then every queued SDL event handled. Event thread only.

#include "console/keyboard/keyboard.h"
#include "console/window/message_box_view.h"
#include "console/window/renderer.h"

namespace newcomer {

// Reads the lock and modifier states SDL reports now.
SystemKeyStates read_system_key_states();

class EventPass {
  public:
    EventPass(Keyboard& keyboard, MessageBoxView& box, Renderer& renderer)
        : keyboard_(keyboard), box_(box), renderer_(renderer) {}

    // Start-up: takes over the system's key states, switches on key repeat and Unicode.
    void start();
    // Returns false when the window was asked to close (the rest of the queue stays unread).
    bool run();

  private:
    Keyboard& keyboard_;
    MessageBoxView& box_;
    Renderer& renderer_;
};

}  // namespace newcomer
