// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a key press goes, the same for every front end (the window's event pass, the
// terminal's): first the front end's own keys, which the game never sees (F2 tells the screen
// again where the narration is spoken); then the report box while it is open, which takes every
// other press; then the keyboard, which stores it for the game. A release always reaches the
// keyboard, also while the box is open, so that a key held when the box opened is not left held
// for good; a release stores no key.
//
// Event thread only.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "console/keyboard/keyboard.h"
#include "console/window/message_box_view.h"

namespace newcomer {

// A key event's key number and Unicode character as the keyboard mapping reads them: SDL 1.2's.
struct KeyNumbers {
    std::uint32_t sym = 0;
    std::uint32_t unicode = 0;
};

// A key of the front end's own: given a press, acts on it and says whether it did; a press it
// acts on goes no further.
using OwnKey = std::function<bool(KeyNumbers key)>;

class KeyRouting {
  public:
    KeyRouting(Keyboard& keyboard, MessageBoxView& box) : keyboard_(keyboard), box_(box) {}

    // From the next press on, `own_key` is asked too, after the own keys added before it.
    void add_own_key(OwnKey own_key) { own_keys_.push_back(std::move(own_key)); }

    void press(KeyNumbers key);
    void release(std::uint32_t sym) { keyboard_.sdl_key_up(sym); }

  private:
    Keyboard& keyboard_;
    MessageBoxView& box_;
    std::vector<OwnKey> own_keys_;
};

}  // namespace newcomer
