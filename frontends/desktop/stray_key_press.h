// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Key presses that no key of the keyboard made. sdl12-compat (the SDL 1.2 of newer
// distributions, over SDL 2) makes them when it reads a key's press and its release in the same
// pass, as on a busy machine or from a quick tap: it goes on repeating the key, after the repeat
// delay and then every repeat interval, until another key is pressed, so that one tap would run
// a menu's highlight round and round.

#include <cstdint>

namespace newcomer {

// Whether the press of SDL 1.2 key `sym`, just taken from SDL's queue, is such a press: the
// key is up by SDL's key state and no release of it waits in the queue. A real press leaves its
// key down until its release is read, and a tap read whole in one pass still has its release in
// the queue behind the press. Event thread only.
bool stray_key_press(std::uint32_t sym);

}  // namespace newcomer
