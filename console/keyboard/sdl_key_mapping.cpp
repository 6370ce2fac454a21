// SPDX-License-Identifier: GPL-2.0-or-later
// The key events of SDL 1.2 (key number and typed Unicode character) mapped to key codes.

#include <optional>

#include "console/keyboard/codepage437.h"
#include "console/keyboard/key_codes.h"
#include "console/keyboard/keyboard.h"

namespace newcomer {
namespace {

bool is_alt_key(std::uint32_t sdl_key) {
    return sdl_key == sdl_key::left_alt || sdl_key == sdl_key::right_alt;
}

// The key code of a typed character.
std::uint32_t code_of_unicode(std::uint32_t unicode) {
    // ASCII passes unchanged, and 127 is the first value to reach the table lookup. The order
    // matters: the full-width shift applies only to characters the code page lacks, so 0xFF21
    // (65313) becomes 65, 'A'.
    if (unicode <= 126) return unicode;
    if (const auto code = codepage437_from_unicode(unicode)) return *code;
    if (unicode >= 0xFF01 && unicode <= 0xFF5E) return unicode - 65248;  // full-width ASCII
    if (unicode == 0x3000) return ' ';                                   // ideographic space
    // Characters without a PC equivalent are moved up by a fixed base, so that two of them never
    // share a code.
    return key_code::kUnmappedUnicodeBase + unicode;
}

// The navigation keys, which send no character.
std::optional<std::uint32_t> navigation_code(std::uint32_t sdl_key) {
    switch (sdl_key) {
        case sdl_key::home:
            return key_code::kHome;
        case sdl_key::up:
            return key_code::kUp;
        case sdl_key::page_up:
            return key_code::kPageUp;
        case sdl_key::left:
            return key_code::kLeft;
        case sdl_key::right:
            return key_code::kRight;
        case sdl_key::end:
            return key_code::kEnd;
        case sdl_key::down:
            return key_code::kDown;
        case sdl_key::page_down:
            return key_code::kPageDown;
        case sdl_key::insert:
            return key_code::kInsert;
        case sdl_key::del:
            return key_code::kDelete;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::uint32_t Keyboard::letter_in_case(std::uint32_t index_from_a) const {
    const bool upper = held_exactly(key_code::kCapsLock) != shift_held();
    return (upper ? 'A' : 'a') + index_from_a;
}

// Alt held while digits are typed on the keypad composes a character, given on Alt's release.
void Keyboard::alt_number_entry(std::uint32_t sdl_key) {
    // Only the first Alt starts an entry. A repeated Alt key-down, or the second Alt pressed while
    // the first is held, keeps the digits typed so far.
    if (is_alt_key(sdl_key) && !alt_held()) {
        asciicode_reading_ = 1;
        asciicode_value_ = 0;
    }
    if (asciicode_reading_ == 0) return;
    if (sdl_key >= sdl_key::kp0 && sdl_key <= sdl_key::kp9) {
        asciicode_reading_ = 2;
        // Unsigned, so that a long run of digits wraps instead of overflowing; the character
        // is the value modulo 256 either way.
        asciicode_value_ = asciicode_value_ * 10 + (sdl_key - sdl_key::kp0);
    } else if (!is_alt_key(sdl_key)) {
        // Any other key cancels the entry, and later digits are ignored until Alt is pressed anew.
        asciicode_reading_ = 0;
    }
}

void Keyboard::sdl_key_down(std::uint32_t sdl_key, std::uint32_t unicode) {
    // Runs before the key is pressed below, so that alt_held() still tells the state before this
    // event.
    alt_number_entry(sdl_key);
    // The backspace key may come with character 127. As 8 it matches the first Ctrl pair in
    // press_typed(); the delete key, whose number is 127, is left alone.
    if (unicode == 127 && sdl_key == sdl_key::backspace) unicode = 8;
    if (unicode != 0) {
        press_typed(sdl_key, unicode);
    } else {
        press_untyped(sdl_key);
    }
}

void Keyboard::press_typed(std::uint32_t sdl_key, std::uint32_t unicode) {
    // Keypad keys go by key number even when they send a character, so that a keypad 5 stays
    // distinct from the 5 of the main row.
    if (sdl_key >= sdl_key::kp0 && sdl_key <= sdl_key::kp_enter) {
        keydown(key_code::from_sdl(sdl_key), sdl_key);
        return;
    }
    if (ctrl_held()) {
        // Control characters whose key is not the letter they are named after.
        static constexpr struct {
            std::uint32_t unicode, sdl_key;
        } kCtrlPairs[] = {{8, 8},   {10, 13}, {27, 27}, {32, 32},
                          {30, 54}, {27, 91}, {28, 92}, {29, 93}};
        // Checked before the letter range, because 8 and 10 lie inside it. Character 8 from the
        // backspace key gives code 8, but from Ctrl+H (key 104) it matches no pair and becomes the
        // letter.
        for (const auto& pair : kCtrlPairs) {
            if (pair.unicode == unicode && pair.sdl_key == sdl_key) {
                keydown(sdl_key, sdl_key);
                return;
            }
        }
        if (unicode >= 1 && unicode <= 26) {
            // Ctrl+C arrives as character 3, and index 2 gives 'c' or 'C'.
            keydown(letter_in_case(unicode - 1), sdl_key);
            return;
        }
    }
    keydown_unicode(unicode, sdl_key);
    // A character that came without a key (from an input method) gets no key-up of its own.
    if (sdl_key == 0) keyup_unicode(unicode);
}

void Keyboard::press_untyped(std::uint32_t sdl_key) {
    if (sdl_key == 0) return;
    if (sdl_key >= sdl_key::kp0 && sdl_key <= sdl_key::kp_period) {
        // The point follows the ten digits, so it gets the base plus 10.
        keydown(key_code::kKeypadPlainBase + (sdl_key - sdl_key::kp0), sdl_key);
        return;
    }
    if (sdl_key >= sdl_key::kp_divide && sdl_key <= sdl_key::kp_enter) {
        keydown(key_code::from_sdl(sdl_key), sdl_key);
        return;
    }
    if (sdl_key >= sdl_key::f1 && sdl_key <= sdl_key::f10) {
        // F1 is 282, and 282 - 223 = 59 (0x3B).
        keydown(key_code::extended(sdl_key - 223), sdl_key);  // 0x3B00-0x4400
        return;
    }
    if (sdl_key == sdl_key::f11 || sdl_key == sdl_key::f12) {
        // These two need their own offset, since their codes do not follow on from F10's: 292 -
        // 159 = 133 (0x85).
        keydown(key_code::extended(sdl_key - 159), sdl_key);  // 0x8500, 0x8600
        return;
    }
    if (const auto code = navigation_code(sdl_key)) {
        keydown(*code, sdl_key);
        return;
    }
    if (ctrl_held()) {
        const bool control_key = sdl_key == sdl_key::backspace || sdl_key == sdl_key::tab ||
                                 sdl_key == sdl_key::enter || sdl_key == sdl_key::escape;
        // The range stops at 96, just before 'a', so that letters fall through to the case rule
        // below.
        if ((sdl_key >= 32 && sdl_key <= 96) || control_key) {
            keydown(sdl_key, sdl_key);
            return;
        }
    }
    if (sdl_key >= 'a' && sdl_key <= 'z') {
        keydown(letter_in_case(sdl_key - 'a'), sdl_key);
        return;
    }
    keydown(key_code::from_sdl(sdl_key), sdl_key);
}

void Keyboard::sdl_key_up(std::uint32_t sdl_key) {
    std::optional<std::uint8_t> composed;
    // Read before the release below. Digits 3, 2, 1 give 321 % 256 = 65, 'A'; Alt released without
    // digits composes nothing.
    if (asciicode_reading_ != 0 && is_alt_key(sdl_key)) {
        if (asciicode_reading_ == 2) composed = static_cast<std::uint8_t>(asciicode_value_ % 256);
        asciicode_reading_ = 0;
    }
    // Alt is released first, so that this key no longer counts as held when the composed character
    // is pressed.
    if (sdl_key != 0) keyheld_unbind(sdl_key);
    if (composed) {
        keydown(*composed);
        keyup(*composed);
    }
}

void Keyboard::keydown_unicode(std::uint32_t unicode, std::uint32_t binding) {
    const std::uint32_t code = code_of_unicode(unicode);
    // Set before keydown(), which handles the code while the mark is on.
    keydown_glyph_ = true;
    keydown(code, binding);
}

void Keyboard::keyup_unicode(std::uint32_t unicode) {
    // Uses the same mapping as the press, so that the release names the same code.
    keyup(code_of_unicode(unicode));
}

}  // namespace newcomer
