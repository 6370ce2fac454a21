// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One event pass of the main loop: key repeat and lock states brought in line with the system,
// then every queued SDL event handled. Event thread only.

#include <cstdint>
#include <functional>

#include "console/keyboard/keyboard.h"
#include "console/window/key_routing.h"
#include "console/window/message_box_view.h"
#include "console/window/renderer.h"

namespace newcomer {

// Reads the lock and modifier states SDL reports now.
SystemKeyStates read_system_key_states();

// Brings the key numbers of an SDL layer that numbers keys its own way (the browser's numbers
// them as SDL 1.3 does) to SDL 1.2's. Given the event's numbers, its modifier bits (SDL's
// KMOD_ values) and whether the key went down. Where it is empty the numbers are SDL 1.2's.
using KeyTranslation =
    std::function<KeyNumbers(KeyNumbers reported, std::uint32_t modifiers, bool down)>;

// Whether a key press SDL reports, by the key number it reports, was made by no key of the
// keyboard. Empty where the platform's SDL makes no such presses.
using StrayKeyPress = std::function<bool(std::uint32_t sym)>;

class EventPass {
  public:
    // Alt+Enter on `keyboard` steps `renderer` through the full-screen modes from now on.
    // A stray key press (`stray`) is dropped, as if it had never come.
    EventPass(Keyboard& keyboard, MessageBoxView& box, Renderer& renderer,
              KeyTranslation translation = {}, StrayKeyPress stray = {});
    ~EventPass();
    EventPass(const EventPass&) = delete;
    EventPass& operator=(const EventPass&) = delete;

    // Start-up: takes over the system's key states, switches on key repeat and Unicode.
    void start();
    // Where the key presses of each pass go (key_routing.h).
    KeyRouting& routing() { return routing_; }
    // Returns false when the window was asked to close (the rest of the queue stays unread).
    bool run();
    // Whether events wait in SDL's queue for the next pass.
    bool events_waiting();

  private:
    Keyboard& keyboard_;
    MessageBoxView& box_;
    Renderer& renderer_;
    KeyTranslation translation_;
    StrayKeyPress stray_;
    KeyRouting routing_;
    bool key_repeat_on_ = false;  // SDL's key repeat; on while the window has the keyboard
    bool had_focus_ = false;      // the window has been reported to have the keyboard once
};

}  // namespace newcomer
