// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A terminal's keys as the key events the keyboard layer takes: SDL 1.2 key numbers and the
// typed character. A terminal reports presses only; each becomes a press and its release, so a
// held key repeats as the terminal repeats it.

#include <cstdint>
#include <vector>

namespace newcomer {

// One key as curses reads it (wget_wch): a typed character, or a key code (KEY_UP and so on)
// when `is_key_code`.
struct TerminalKey {
    std::uint32_t value = 0;
    bool is_key_code = false;
};

struct KeyEvent {
    bool down = true;
    std::uint32_t sym = 0;      // SDL 1.2 key number, 0 for a character no key number names
    std::uint32_t unicode = 0;  // the typed character of a press, 0 for none

    bool operator==(const KeyEvent&) const = default;
};

// The key events for `key`, in order; none for a key that means nothing to the game (a mouse
// report, a key code curses knows but the PC keyboard has no key for). Ctrl+C is the PC's Break
// (as Ctrl+Pause is on the desktop), which closes the program, and Ctrl+S its Pause; other Ctrl
// letters come with Ctrl held.
std::vector<KeyEvent> key_events(TerminalKey key);

}  // namespace newcomer
