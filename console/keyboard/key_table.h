// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The key table: for every key code the keyboard can store, its PC scan code and what the key
// gives with each modifier, as a PC keyboard BIOS would deliver it.

#include <array>
#include <cstddef>
#include <cstdint>

namespace newcomer {

// A result is 0 for "no key"; a value below 0x100 is a character, stored with the row's scan
// code; a larger value is an extended key, stored as character 0 and scan byte = the high byte.
struct ScancodeRow {
    std::uint8_t scan = 0;  // 0 where the row has none
    std::uint16_t normal = 0;
    std::uint16_t shift = 0;
    std::uint16_t ctrl = 0;
    std::uint16_t alt = 0;
    std::uint16_t num_lock = 0;
    std::uint16_t num_lock_shift = 0;
};

enum class KeyColumn { normal, shift, ctrl, alt, num_lock, num_lock_shift };

constexpr std::uint16_t column_result(const ScancodeRow& row, KeyColumn column) {
    switch (column) {
        case KeyColumn::normal:
            return row.normal;
        case KeyColumn::shift:
            return row.shift;
        case KeyColumn::ctrl:
            return row.ctrl;
        case KeyColumn::alt:
            return row.alt;
        case KeyColumn::num_lock:
            return row.num_lock;
        case KeyColumn::num_lock_shift:
            return row.num_lock_shift;
    }
    return 0;
}

// Rows 0-255 are the characters, row 256 + s the extended key with scan code s, rows 512-527
// the sixteen keypad keys (0-9, point, divide, multiply, minus, plus, Enter).
inline constexpr std::size_t kKeyTableRows = 528;
inline constexpr std::size_t kExtendedRows = 256;
inline constexpr std::size_t kKeypadRows = 512;

extern const std::array<ScancodeRow, kKeyTableRows> scancode_lookup;

}  // namespace newcomer
