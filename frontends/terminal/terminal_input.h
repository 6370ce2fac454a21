// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal's event pass: every key curses has read since the last pass, each pressed and
// released through the key routing (to the front end's own keys, the report box or the
// keyboard), and the terminal's new size. Event thread only.

#include "console/keyboard/keyboard.h"
#include "console/window/key_routing.h"
#include "frontends/terminal/terminal_screen.h"

namespace newcomer {

class TerminalInput {
  public:
    TerminalInput(Keyboard& keyboard, KeyRouting& routing, TerminalScreen& screen)
        : keyboard_(keyboard), routing_(routing), screen_(screen) {}

    // Start-up: the keyboard takes over the terminal's key states: no lock on, no key held
    // (a terminal tells neither).
    void start();
    // Returns false when the program is to end: a signal asked it to.
    bool run();

  private:
    Keyboard& keyboard_;
    KeyRouting& routing_;
    TerminalScreen& screen_;
};

}  // namespace newcomer
