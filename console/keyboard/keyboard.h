// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The event side of the keyboard: SDL key events become PC key codes, the held-key set, and
// PC key entries stored in the key buffer of the low-memory image.
//
// Event thread only. The key buffer's tail is written here; its head belongs to the game side
// (key_reads.h).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "services/core/lifecycle.h"
#include "services/core/low_memory.h"

namespace newcomer {

// The lock and modifier states the system reports (SDL's modifier state in the program).
struct SystemKeyStates {
    bool caps_lock = false;
    bool num_lock = false;
    bool scroll_lock = false;  // may be unknown; then false
    bool left_shift = false, right_shift = false;
    bool left_ctrl = false, right_ctrl = false;
    bool left_alt = false, right_alt = false;
};

class Keyboard {
  public:
    Keyboard(Lifecycle& life, LowMemory& cmem);

    // Empties the key buffer (head and tail at 30).
    void reset_buffer();

    // Start-up: takes over the system's lock and modifier states.
    void take_over(const SystemKeyStates& states);
    // Once per event pass: brings the lock toggles in line with the system's.
    void sync_locks(const SystemKeyStates& states);

    // One SDL key event: SDL 1.2 key number and the Unicode character of a key-down.
    void sdl_key_down(std::uint32_t sdl_key, std::uint32_t unicode);
    void sdl_key_up(std::uint32_t sdl_key);

    // One key code pressed or released. `binding` is the SDL key number that pressed it (0 for
    // none), whose release later releases the code.
    void keydown(std::uint32_t code, std::uint32_t binding = 0);
    void keyup(std::uint32_t code);
    // A typed Unicode character pressed or released as its key code.
    void keydown_unicode(std::uint32_t unicode, std::uint32_t binding = 0);
    void keyup_unicode(std::uint32_t unicode);

    // 1 when the code is held, else 0. A character the keypad also has counts as held when its
    // keypad key is, and a navigation key when its keypad twin without Num Lock is.
    int keyheld(std::uint32_t code) const;
    // The held-key set: each code at most once, with the SDL key number that pressed it.
    void keyheld_add(std::uint32_t code, std::uint32_t binding = 0);
    void keyheld_remove(std::uint32_t code);
    void keyheld_unbind(std::uint32_t sdl_key);  // releases the first code this key pressed

    // Rewrites the PC shift-flag bytes 0x417, 0x418 and 0x496 from the held-key set.
    void update_shift_state();

    // Alt+Enter is the window's key (it steps through the full-screen modes) and stores no
    // key: each press calls `press`, which the window sets.
    void on_full_screen_key(std::function<void()> press) { full_screen_key_ = std::move(press); }

  private:
    struct HeldKey {
        std::uint32_t code = 0;
        std::uint32_t binding = 0;  // SDL key number, 0 for none
    };

    bool held_exactly(std::uint32_t code) const;
    void add_held(std::uint32_t code, std::uint32_t binding);
    bool ctrl_held() const;
    bool alt_held() const;
    bool shift_held() const;
    // The letter for a Ctrl letter or a letter key: upper case when exactly one of Caps Lock and
    // Shift is on.
    std::uint32_t letter_in_case(std::uint32_t index_from_a) const;
    void alt_number_entry(std::uint32_t sdl_key);
    void press_typed(std::uint32_t sdl_key, std::uint32_t unicode);
    void press_untyped(std::uint32_t sdl_key);
    void press_character_row(std::uint32_t code, bool typed);
    void press_table_row(std::uint32_t code, bool insert_was_held);
    void store_result(std::uint16_t result, std::uint8_t row_scan);
    void store_entry(std::uint8_t character, std::uint8_t scan);
    void flip_toggle(std::uint32_t toggle_code);
    void sync_lock(bool system_on, std::uint32_t code, std::uint32_t sdl_key);

    Lifecycle& life_;
    LowMemory& cmem_;
    std::function<void()> full_screen_key_;  // empty: Alt+Enter does nothing
    std::vector<HeldKey> keyheld_buffer_;    // grows when full, never shrinks
    bool keydown_glyph_ = false;             // the key being mapped came from a typed character
    int asciicode_reading_ = 0;              // Alt-number entry: 0 idle, 1 Alt down, 2 digits
    std::uint64_t asciicode_value_ = 0;      // the number typed so far
};

}  // namespace newcomer
