// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/keyboard/key_table.h"

namespace newcomer {
namespace {

constexpr std::uint16_t kNone = 0;

// An extended result: character byte 0, then `scan`.
constexpr std::uint16_t ext(std::uint8_t scan) {
    return static_cast<std::uint16_t>(scan << 8);
}

// One key of the typing area: its scan code, the character it types without and with Shift,
// and what Ctrl and Alt make of it (the same for both of its characters).
struct TypingKey {
    std::uint8_t scan;
    char plain;
    char shifted;
    std::uint16_t ctrl;
    std::uint16_t alt;
};

// The typing area of the US keyboard, row by row.
// clang-format off
constexpr TypingKey kTypingKeys[] = {
    //scan key   Shift Ctrl       Alt
    {0x02, '1',  '!',   kNone,     ext(0x78)},
    {0x03, '2',  '@',   ext(0x03), ext(0x79)},
    {0x04, '3',  '#',   kNone,     ext(0x7A)},
    {0x05, '4',  '$',   kNone,     ext(0x7B)},
    {0x06, '5',  '%',   kNone,     ext(0x7C)},
    {0x07, '6',  '^',   30,        ext(0x7D)},
    {0x08, '7',  '&',   kNone,     ext(0x7E)},
    {0x09, '8',  '*',   kNone,     ext(0x7F)},
    {0x0A, '9',  '(',   kNone,     ext(0x80)},
    {0x0B, '0',  ')',   kNone,     ext(0x81)},
    {0x0C, '-',  '_',   ext(0x1F), ext(0x82)},
    {0x0D, '=',  '+',   kNone,     ext(0x83)},

    {0x10, 'q',  'Q',   17,        ext(0x10)},
    {0x11, 'w',  'W',   23,        ext(0x11)},
    {0x12, 'e',  'E',   5,         ext(0x12)},
    {0x13, 'r',  'R',   18,        ext(0x13)},
    {0x14, 't',  'T',   20,        ext(0x14)},
    {0x15, 'y',  'Y',   25,        ext(0x15)},
    {0x16, 'u',  'U',   21,        ext(0x16)},
    {0x17, 'i',  'I',   9,         ext(0x17)},
    {0x18, 'o',  'O',   15,        ext(0x18)},
    {0x19, 'p',  'P',   16,        ext(0x19)},
    {0x1A, '[',  '{',   27,        ext(0x1A)},
    {0x1B, ']',  '}',   29,        ext(0x1B)},

    {0x1E, 'a',  'A',   1,         ext(0x1E)},
    {0x1F, 's',  'S',   19,        ext(0x1F)},
    {0x20, 'd',  'D',   4,         ext(0x20)},
    {0x21, 'f',  'F',   6,         ext(0x21)},
    {0x22, 'g',  'G',   7,         ext(0x22)},
    {0x23, 'h',  'H',   8,         ext(0x23)},
    {0x24, 'j',  'J',   10,        ext(0x24)},
    {0x25, 'k',  'K',   11,        ext(0x25)},
    {0x26, 'l',  'L',   12,        ext(0x26)},
    {0x27, ';',  ':',   kNone,     ext(0x27)},
    {0x28, '\'', '"',   kNone,     ext(0x28)},
    {0x29, '`',  '~',   kNone,     ext(0x29)},
    {0x2B, '\\', '|',   28,        ext(0x2B)},

    {0x2C, 'z',  'Z',   26,        ext(0x2C)},
    {0x2D, 'x',  'X',   24,        ext(0x2D)},
    {0x2E, 'c',  'C',   3,         ext(0x2E)},
    {0x2F, 'v',  'V',   22,        ext(0x2F)},
    {0x30, 'b',  'B',   2,         ext(0x30)},
    {0x31, 'n',  'N',   14,        ext(0x31)},
    {0x32, 'm',  'M',   13,        ext(0x32)},
    {0x33, ',',  '<',   kNone,     ext(0x33)},
    {0x34, '.',  '>',   kNone,     ext(0x34)},
    {0x35, '/',  '?',   kNone,     ext(0x35)},
};
// clang-format on

// The control characters that have a key of their own, and the space bar.
struct ControlKey {
    std::uint8_t code;
    std::uint8_t scan;
    std::uint16_t normal, shift, ctrl, alt;
};

// clang-format off
constexpr ControlKey kControlKeys[] = {
    //code scan  normal  Shift      Ctrl       Alt
    {8,   0x0E, 8,      8,         127,       ext(0x0E)},  // Backspace
    {9,   0x0F, 9,      ext(0x0F), ext(0x94), kNone},      // Tab
    {13,  0x1C, 13,     13,        10,        kNone},      // Enter
    {27,  0x01, 27,     27,        27,        kNone},      // Escape
    {32,  0x39, 32,     32,        32,        kNone},      // Space
};
// clang-format on

// The navigation and function keys, at row 256 + the scan byte of their key code. F11 and F12
// have the key codes 0x8500 and 0x8600, so their rows sit there, with their own scan codes.
struct ExtendedKey {
    std::uint8_t code_scan;  // the key code's high byte
    std::uint8_t scan;
    std::uint16_t normal, shift, ctrl, alt;
};

// clang-format off
constexpr ExtendedKey kExtendedKeys[] = {
    //code scan  normal     Shift      Ctrl       Alt
    {0x3B, 0x3B, ext(0x3B), ext(0x54), ext(0x5E), ext(0x68)},  // F1
    {0x3C, 0x3C, ext(0x3C), ext(0x55), ext(0x5F), ext(0x69)},  // F2
    {0x3D, 0x3D, ext(0x3D), ext(0x56), ext(0x60), ext(0x6A)},  // F3
    {0x3E, 0x3E, ext(0x3E), ext(0x57), ext(0x61), ext(0x6B)},  // F4
    {0x3F, 0x3F, ext(0x3F), ext(0x58), ext(0x62), ext(0x6C)},  // F5
    {0x40, 0x40, ext(0x40), ext(0x59), ext(0x63), ext(0x6D)},  // F6
    {0x41, 0x41, ext(0x41), ext(0x5A), ext(0x64), ext(0x6E)},  // F7
    {0x42, 0x42, ext(0x42), ext(0x5B), ext(0x65), ext(0x6F)},  // F8
    {0x43, 0x43, ext(0x43), ext(0x5C), ext(0x66), ext(0x70)},  // F9
    {0x44, 0x44, ext(0x44), ext(0x5D), ext(0x67), ext(0x71)},  // F10
    {0x85, 0x57, ext(0x85), ext(0x85), ext(0x89), ext(0x8B)},  // F11
    {0x86, 0x58, ext(0x86), ext(0x86), ext(0x8A), ext(0x8C)},  // F12
    {0x47, 0x47, ext(0x47), ext(0x47), ext(0x77), ext(0x97)},  // Home
    {0x48, 0x48, ext(0x48), ext(0x48), ext(0x8D), ext(0x98)},  // Up
    {0x49, 0x49, ext(0x49), ext(0x49), ext(0x84), ext(0x99)},  // Page Up
    {0x4B, 0x4B, ext(0x4B), ext(0x4B), ext(0x73), ext(0x9B)},  // Left
    {0x4D, 0x4D, ext(0x4D), ext(0x4D), ext(0x74), ext(0x9D)},  // Right
    {0x4F, 0x4F, ext(0x4F), ext(0x4F), ext(0x75), ext(0x9F)},  // End
    {0x50, 0x50, ext(0x50), ext(0x50), ext(0x91), ext(0xA0)},  // Down
    {0x51, 0x51, ext(0x51), ext(0x51), ext(0x76), ext(0xA1)},  // Page Down
    {0x52, 0x52, ext(0x52), ext(0x52), ext(0x92), ext(0xA2)},  // Insert
    {0x53, 0x53, ext(0x53), ext(0x53), ext(0x93), ext(0xA3)},  // Delete
};
// clang-format on

// The keypad, rows 512-527. Num Lock swaps the digit keys between navigation and digits; with
// Shift held the other meaning comes back.
// clang-format off
constexpr ScancodeRow kKeypadKeys[] = {
    //scan normal     Shift  Ctrl       Alt        Num Lock  Num Lock + Shift
    {0x52, ext(0x52), '0',   ext(0x92), kNone,     '0',      ext(0x52)},  // 0 / Ins
    {0x4F, ext(0x4F), '1',   ext(0x75), kNone,     '1',      ext(0x4F)},  // 1 / End
    {0x50, ext(0x50), '2',   ext(0x91), kNone,     '2',      ext(0x50)},  // 2 / Down
    {0x51, ext(0x51), '3',   ext(0x76), kNone,     '3',      ext(0x51)},  // 3 / PgDn
    {0x4B, ext(0x4B), '4',   ext(0x73), kNone,     '4',      ext(0x4B)},  // 4 / Left
    {0x4C, ext(0x4C), '5',   ext(0x8F), kNone,     '5',      ext(0x4C)},  // 5
    {0x4D, ext(0x4D), '6',   ext(0x74), kNone,     '6',      ext(0x4D)},  // 6 / Right
    {0x47, ext(0x47), '7',   ext(0x77), kNone,     '7',      ext(0x47)},  // 7 / Home
    {0x48, ext(0x48), '8',   ext(0x8D), kNone,     '8',      ext(0x48)},  // 8 / Up
    {0x49, ext(0x49), '9',   ext(0x84), kNone,     '9',      ext(0x49)},  // 9 / PgUp
    {0x53, ext(0x53), '.',   ext(0x93), kNone,     '.',      ext(0x53)},  // . / Del
    {0x35, '/',       '/',   ext(0x95), ext(0xA4), '/',      '/'},        // divide
    {0x37, '*',       '*',   ext(0x96), ext(0x37), '*',      '*'},        // multiply
    {0x4A, '-',       '-',   ext(0x8E), ext(0x4A), '-',      '-'},        // minus
    {0x4E, '+',       '+',   ext(0x90), ext(0x4E), '+',      '+'},        // plus
    {0x1C, 13,        13,    10,        ext(0xA6), 13,       13},         // Enter
};
// clang-format on

constexpr std::uint16_t chr(char c) {
    return static_cast<std::uint8_t>(c);
}

// Num Lock only changes the keypad: elsewhere its columns repeat the normal and Shift results.
constexpr ScancodeRow row_of(std::uint8_t scan, std::uint16_t normal, std::uint16_t shift,
                             std::uint16_t ctrl, std::uint16_t alt) {
    return {scan, normal, shift, ctrl, alt, normal, shift};
}

constexpr std::array<ScancodeRow, kKeyTableRows> build_key_table() {
    std::array<ScancodeRow, kKeyTableRows> table{};
    // A character without a key of its own (the other control codes, 127-255) is stored as
    // itself with scan code 0, whatever the modifiers.
    for (std::uint16_t code = 0; code < 256; ++code)
        table[code] = row_of(0, code, code, code, code);
    for (const ControlKey& key : kControlKeys)
        table[key.code] = row_of(key.scan, key.normal, key.shift, key.ctrl, key.alt);
    for (const TypingKey& key : kTypingKeys) {
        for (const char c : {key.plain, key.shifted})
            table[chr(c)] = row_of(key.scan, chr(c), chr(c), key.ctrl, key.alt);
    }
    for (const ExtendedKey& key : kExtendedKeys) {
        table[kExtendedRows + key.code_scan] =
            row_of(key.scan, key.normal, key.shift, key.ctrl, key.alt);
    }
    for (std::size_t i = 0; i < std::size(kKeypadKeys); ++i)
        table[kKeypadRows + i] = kKeypadKeys[i];
    return table;
}

}  // namespace

constinit const std::array<ScancodeRow, kKeyTableRows> scancode_lookup = build_key_table();

}  // namespace newcomer
