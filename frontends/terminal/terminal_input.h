// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal's event pass: every key curses has read since the last pass, each pressed and
// released on the keyboard (or given to the report box while it is open), and the terminal's
// new size. Event thread only.

#include <utility>

#include "console/keyboard/keyboard.h"
#include "console/window/event_pass.h"
#include "console/window/message_box_view.h"
#include "frontends/terminal/terminal_screen.h"

namespace newcomer {

class TerminalInput {
  public:
    TerminalInput(Keyboard& keyboard, MessageBoxView& box, TerminalScreen& screen)
        : keyboard_(keyboard), box_(box), screen_(screen) {}

    // Start-up: the keyboard takes over the terminal's key states: no lock on, no key held
    // (a terminal tells neither).
    void start();
    // From the next pass on, every key press goes to `own_key` first (event_pass.h).
    void set_own_key(OwnKey own_key) { own_key_ = std::move(own_key); }
    // Returns false when the program is to end: a signal asked it to.
    bool run();

  private:
    Keyboard& keyboard_;
    MessageBoxView& box_;
    TerminalScreen& screen_;
    OwnKey own_key_;
};

}  // namespace newcomer
