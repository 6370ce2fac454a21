// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/keyboard/keyboard.h"

#include <algorithm>

#include "console/keyboard/key_buffer.h"
#include "console/keyboard/key_codes.h"
#include "console/keyboard/key_table.h"

namespace newcomer {
namespace {

namespace kc = key_code;

// One range test covers the three locks, both Shifts, both Ctrls and both Alts, because their SDL
// key numbers follow each other from Num Lock to Left Alt. The toggles at 200011 and 200012 fall
// outside it.
bool is_modifier_or_lock(std::uint32_t code) {
    return code >= kc::kNumLock && code <= kc::kLeftAlt;
}

bool is_keypad_with_character(std::uint32_t code) {
    return code >= kc::kKeypadFirst && code <= kc::kKeypadLast;
}

// These eleven codes, 200000-200010, stand in the same order as keypad rows 512-522 of the key
// table, so code minus base is the row offset.
bool is_keypad_without_character(std::uint32_t code) {
    return code >= kc::kKeypadPlainBase && code <= kc::kKeypadPlainLast;
}

// The keypad key that also types `code`, or 0: the digits, ".", "/", "*", "-", "+" and Enter
// have a keypad key with Num Lock on; the navigation keys a keypad key with Num Lock off.
std::uint32_t keypad_twin(std::uint32_t code) {
    // Held keypad 7 with Num Lock on is 100256 + 7 = 100263, so that is the twin of '7'.
    if (code >= '0' && code <= '9') return kc::kKeypadFirst + (code - '0');
    switch (code) {
        case '.':
            return kc::kKeypadFirst + 10;
        case '/':
            return kc::kKeypadFirst + 11;
        case '*':
            return kc::kKeypadFirst + 12;
        case '-':
            return kc::kKeypadFirst + 13;
        case '+':
            return kc::kKeypadFirst + 14;
        case kc::kEnter:
            return kc::kKeypadLast;
        default:
            break;
    }
    if (code > 0xFF && code <= 0xFFFF) {
        // Without Num Lock the keypad's 0-9 and point give the navigation keys (their normal
        // result in the key table).
        for (std::uint32_t i = 0; i <= 10; ++i) {
            // Key codes and extended results share one form, scan * 256, so they compare directly:
            // Left is 0x4B00, which is the normal result of keypad row 4, and the twin is 200004.
            // Function keys match no row and fall through to 0.
            if (scancode_lookup[kKeypadRows + i].normal == code) return kc::kKeypadPlainBase + i;
        }
    }
    return 0;
}

}  // namespace

Keyboard::Keyboard(Lifecycle& life, LowMemory& cmem) : life_(life), cmem_(cmem) {
    reset_buffer();
}

void Keyboard::reset_buffer() {
    // The slots keep their old bytes; equal head and tail are enough to make the buffer empty.
    cmem_.store(key_buffer::kHead, key_buffer::kFirstSlot, std::memory_order_release);
    cmem_.store(key_buffer::kTail, key_buffer::kFirstSlot, std::memory_order_release);
}

// --- The held-key set ----------------------------------------------------------------------------

bool Keyboard::held_exactly(std::uint32_t code) const {
    return std::any_of(keyheld_buffer_.begin(), keyheld_buffer_.end(),
                       [code](const HeldKey& key) { return key.code == code; });
}

// The twin works one way only: asking for '7' also finds a held keypad 7, but asking for 100263
// does not find the '7' of the main keys. Code that must tell the two apart uses held_exactly.
int Keyboard::keyheld(std::uint32_t code) const {
    if (held_exactly(code)) return 1;
    const std::uint32_t twin = keypad_twin(code);
    return twin != 0 && held_exactly(twin) ? 1 : 0;
}

void Keyboard::add_held(std::uint32_t code, std::uint32_t binding) {
    // A code is in the set at most once. A repeated key-down leaves the entry and its first
    // binding as they are, and keyheld_remove can stop at the first match.
    if (!held_exactly(code)) keyheld_buffer_.push_back({code, binding});
}

void Keyboard::keyheld_add(std::uint32_t code, std::uint32_t binding) {
    add_held(code, binding);
}

void Keyboard::keyheld_remove(std::uint32_t code) {
    const auto it = std::find_if(keyheld_buffer_.begin(), keyheld_buffer_.end(),
                                 [code](const HeldKey& key) { return key.code == code; });
    if (it != keyheld_buffer_.end()) keyheld_buffer_.erase(it);
}

// Releases by SDL key rather than by code, because the code may have changed since the press: a
// key pressed as 'A' with Shift must still release 'A' after Shift has gone up. An SDL key with no
// entry does nothing.
void Keyboard::keyheld_unbind(std::uint32_t sdl_key) {
    const auto it = std::find_if(keyheld_buffer_.begin(), keyheld_buffer_.end(),
                                 [sdl_key](const HeldKey& key) { return key.binding == sdl_key; });
    if (it != keyheld_buffer_.end()) keyup(it->code);
}

bool Keyboard::ctrl_held() const {
    return held_exactly(key_code::kLeftCtrl) || held_exactly(key_code::kRightCtrl);
}

bool Keyboard::alt_held() const {
    return held_exactly(key_code::kLeftAlt) || held_exactly(key_code::kRightAlt);
}

bool Keyboard::shift_held() const {
    return held_exactly(key_code::kLeftShift) || held_exactly(key_code::kRightShift);
}

void Keyboard::flip_toggle(std::uint32_t toggle_code) {
    if (held_exactly(toggle_code)) {
        keyheld_remove(toggle_code);
    } else {
        add_held(toggle_code, 0);  // a toggle belongs to no key, so no key-up releases it
    }
}

// --- Presses and releases ------------------------------------------------------------------------

void Keyboard::keydown(std::uint32_t code, std::uint32_t binding) {
    // The mark applies to this press alone. It is cleared before any of the early returns below,
    // so it can't carry over to the next key.
    const bool typed = keydown_glyph_;
    keydown_glyph_ = false;
    // Both states are read before the code joins the set; afterwards they would always be true for
    // the key itself, and each repeat of a held key would flip its toggle again.
    const bool insert_was_held = keyheld(key_code::kInsert) != 0;
    const bool scroll_lock_was_held = keyheld(key_code::kScrollLock) != 0;
    keyheld_add(code, binding);

    // Ctrl with Scroll Lock counts as Break and returns before the Scroll Lock toggle further down
    // can flip.
    if (code == key_code::kBreak || (code == key_code::kScrollLock && ctrl_held())) {
        life_.request_close();
        return;
    }
    // Tested ahead of the step that ends a pause, so a second Pause press sets the flag again
    // instead of clearing it.
    if (code == key_code::kPause || (code == key_code::kNumLock && ctrl_held())) {
        life_.set_suspend(kSuspendPause);
        return;
    }
    if ((life_.suspended() & kSuspendPause) != 0) {
        life_.clear_suspend(kSuspendPause);  // the press that ends a pause yields no key
        return;
    }
    // Only code 13 matches; the keypad's Enter is 100271 and goes to its table row. The chord
    // yields no key even when no callback is set.
    if (code == key_code::kEnter && alt_held()) {
        if (full_screen_key_) full_screen_key_();
        return;
    }
    if (code <= 0xFF) {
        press_character_row(code, typed);
        return;
    }
    if (is_keypad_with_character(code) || is_keypad_without_character(code) || code <= 0xFFFF) {
        press_table_row(code, insert_was_held);
        return;
    }
    // Modifiers, lock keys and keys without a character yield no key.
    if (code == key_code::kScrollLock && !scroll_lock_was_held)
        flip_toggle(key_code::kScrollLockOn);
    // Other keys that show in the flag bytes, such as Insert and Pause, are picked up by the
    // refresh at the end of sync_locks.
    if (is_modifier_or_lock(code)) update_shift_state();
}

void Keyboard::keyup(std::uint32_t code) {
    keyheld_remove(code);
    if (is_modifier_or_lock(code)) update_shift_state();
}

void Keyboard::press_character_row(std::uint32_t code, bool typed) {
    const ScancodeRow& row = scancode_lookup[code];
    // A character without a key of its own ignores the modifiers: code 200 is stored as the bytes
    // 200, 0.
    if (row.scan == 0) {
        store_entry(static_cast<std::uint8_t>(code), 0);
        return;
    }
    KeyColumn column = KeyColumn::normal;
    // Alt wins over Ctrl, and Ctrl over Shift. 'a' with Ctrl gives 1 with scan 0x1E; with Ctrl and
    // Alt it gives the extended key 0x1E.
    if (alt_held()) {
        column = KeyColumn::alt;
    } else if (ctrl_held()) {
        column = KeyColumn::ctrl;
    } else if (shift_held()) {
        column = KeyColumn::shift;
    }
    // AltGr reaches the program as Left Ctrl with Right Alt; the character it typed stands.
    const bool altgr_chord =
        held_exactly(key_code::kLeftCtrl) && held_exactly(key_code::kRightAlt) &&
        !held_exactly(key_code::kLeftAlt) && !held_exactly(key_code::kRightCtrl);
    // For '@' typed with AltGr, the Alt column would give the extended key 0x79; the normal column
    // keeps '@' with scan 0x03.
    if (typed && altgr_chord) column = KeyColumn::normal;
    store_result(column_result(row, column), row.scan);
}

void Keyboard::press_table_row(std::uint32_t code, bool insert_was_held) {
    std::size_t row_index = 0;
    // The operator keys and Enter are left out, since their Num Lock columns equal the normal and
    // Shift ones.
    const bool keypad_character =
        code >= key_code::kKeypadFirst && code <= key_code::kKeypadLastDigitOrPoint;
    if (is_keypad_with_character(code)) {
        row_index = kKeypadRows + (code - key_code::kKeypadFirst);
    } else if (is_keypad_without_character(code)) {
        row_index = kKeypadRows + (code - key_code::kKeypadPlainBase);
    } else {
        // F11 is 0x8500, so its row is 256 + 0x85 = 389. The caller lets only codes up to 0xFFFF
        // get here, which keeps the index at 511 or below.
        row_index = kExtendedRows + code / 256;
    }
    // Only the first, unmodified press flips the Insert toggle; repeats while it is held do not.
    if (code == key_code::kInsert && !shift_held() && !ctrl_held() && !alt_held() &&
        !insert_was_held) {
        flip_toggle(key_code::kInsertOn);
    }
    const ScancodeRow& row = scancode_lookup[row_index];
    // An extended code without a table row, such as keypad 5 at 0x4C00, is stored as 0 and its own
    // scan byte, whatever the modifiers.
    if (row.normal == 0) {
        store_entry(0, static_cast<std::uint8_t>(code / 256));
        return;
    }
    KeyColumn column = KeyColumn::normal;
    if (alt_held()) {
        column = KeyColumn::alt;
    } else if (ctrl_held()) {
        column = KeyColumn::ctrl;
    } else if (keypad_character) {
        // Keypad 7 with Num Lock on gives '7', and with Shift as well it gives Home, 0x4700.
        column = shift_held() ? KeyColumn::num_lock_shift : KeyColumn::num_lock;
    } else if (shift_held()) {
        column = KeyColumn::shift;
    }
    store_result(column_result(row, column), row.scan);
}

void Keyboard::store_result(std::uint16_t result, std::uint8_t row_scan) {
    if (result == 0) return;
    if (result <= 0xFF) {
        store_entry(static_cast<std::uint8_t>(result), row_scan);
    } else {
        // The scan byte comes from the result, not the row: Ctrl+F11 stores 0 and 0x89, although
        // the row's scan is 0x57.
        store_entry(0, static_cast<std::uint8_t>(result >> 8));
    }
}

// --- The key buffer ------------------------------------------------------------------------------

void Keyboard::store_entry(std::uint8_t character, std::uint8_t scan) {
    // Acquire pairs with the game side's release of the head: the slot it frees has been read.
    const std::uint8_t head = cmem_.load(key_buffer::kHead, std::memory_order_acquire);
    const std::uint8_t tail = cmem_.load(key_buffer::kTail, std::memory_order_relaxed);
    const std::uint8_t next = key_buffer::next_slot(tail);
    // One slot stays unused, since a tail that caught up with the head would read as empty. With
    // the head at 30 and the tail at 60, next wraps to 30 and the key is dropped.
    if (next == head) return;  // full: the key is lost, as on the PC
    cmem_.store(key_buffer::kBase + tail, character);
    cmem_.store(key_buffer::kBase + tail + 1, scan);
    // Release publishes the entry's two bytes before the tail that makes them readable.
    cmem_.store(key_buffer::kTail, next, std::memory_order_release);
    // Must follow the tail store: func_inkey looks at the buffer again when it wakes, and has to
    // find the new tail.
    life_.waker.notify();
}

// Rebuilds the three flag bytes from the held-key set each time, so they hold no state of their
// own. Right Shift with Num Lock on, for example, makes 0x417 equal 0x21.
void Keyboard::update_shift_state() {
    namespace kc = key_code;
    const auto bit = [](bool on, int n) { return static_cast<std::uint8_t>(on ? 1u << n : 0u); };
    const std::uint8_t flags_417 =
        bit(held_exactly(kc::kRightShift), 0) | bit(held_exactly(kc::kLeftShift), 1) |
        bit(ctrl_held(), 2) | bit(alt_held(), 3) | bit(held_exactly(kc::kScrollLockOn), 4) |
        bit(held_exactly(kc::kNumLock), 5) | bit(held_exactly(kc::kCapsLock), 6) |
        bit(held_exactly(kc::kInsertOn), 7);
    // This byte shows keys that are down, where 0x417 shows toggles: bit 4 here follows the Scroll
    // Lock key, there kScrollLockOn. Insert goes through keyheld so that keypad 0 with Num Lock
    // off counts too.
    const std::uint8_t flags_418 =
        bit(held_exactly(kc::kLeftCtrl), 0) | bit(held_exactly(kc::kLeftAlt), 1) |
        bit(held_exactly(kc::kSysReq), 2) | bit(held_exactly(kc::kPause), 3) |
        bit(held_exactly(kc::kScrollLock), 4) | bit(keyheld(kc::kInsert) != 0, 7);
    const std::uint8_t flags_496 =
        bit(held_exactly(kc::kRightCtrl), 0) | bit(held_exactly(kc::kRightAlt), 1) | bit(true, 4);
    cmem_.store(0x417, flags_417);
    cmem_.store(0x418, flags_418);
    cmem_.store(0x496, flags_496);
}

// --- The system's key states ---------------------------------------------------------------------

void Keyboard::take_over(const SystemKeyStates& states) {
    // The system reports the lock, not a key being down, so only the toggle is entered and no key
    // is marked as held.
    if (states.scroll_lock) add_held(key_code::kScrollLockOn, 0);
    // The lock toggles go in before the modifiers: Num Lock pressed while a Ctrl is held is the
    // Pause chord, and a Ctrl held at start-up must not pause the game.
    const struct {
        bool on;
        std::uint32_t sdl_key;
    } presses[] = {
        {states.caps_lock, sdl_key::caps_lock},   {states.num_lock, sdl_key::num_lock},
        {states.left_shift, sdl_key::left_shift}, {states.right_shift, sdl_key::right_shift},
        {states.left_ctrl, sdl_key::left_ctrl},   {states.right_ctrl, sdl_key::right_ctrl},
        {states.left_alt, sdl_key::left_alt},     {states.right_alt, sdl_key::right_alt},
    };
    for (const auto& press : presses) {
        if (!press.on) continue;
        // The SDL key is passed as the binding so that the later key-up of a modifier held at
        // start-up finds its entry.
        keydown(key_code::from_sdl(press.sdl_key), press.sdl_key);
    }
    update_shift_state();
}

void Keyboard::sync_lock(bool system_on, std::uint32_t code, std::uint32_t sdl_key) {
    // Caps Lock and Num Lock stay in the held-key set for as long as the lock is on, so membership
    // is the toggle itself. When both sides agree nothing is pressed, which matters because any
    // keydown would end a pause.
    if (system_on == held_exactly(code)) return;
    if (system_on) {
        keydown(code, sdl_key);
    } else {
        keyup(code);
    }
}

void Keyboard::sync_locks(const SystemKeyStates& states) {
    if (states.scroll_lock != held_exactly(key_code::kScrollLockOn))
        flip_toggle(key_code::kScrollLockOn);
    sync_lock(states.caps_lock, key_code::kCapsLock, sdl_key::caps_lock);
    sync_lock(states.num_lock, key_code::kNumLock, sdl_key::num_lock);
    // Runs even when no lock changed, since an Insert press flips its toggle without refreshing
    // the flag bytes.
    update_shift_state();
}

}  // namespace newcomer
