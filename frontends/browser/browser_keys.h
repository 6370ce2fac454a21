// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Key events of the browser's SDL layer brought to SDL 1.2's numbers before the keyboard
// mapping reads them.
//
// The layer numbers keys as SDL 1.3 does: a key that types a character by its lower-case ASCII
// code, any other key by its USB scan code + 1024 (Up is 1106, left Ctrl 1248). Its Unicode
// character is the browser's keypress character, or the key number itself when the key typed
// none (Up gives 1106, Ctrl+C gives 99 where SDL 1.2 gives 3).

#include <cstdint>

#include "console/window/event_pass.h"

namespace newcomer {

// A KeyTranslation (event_pass.h) for the browser's SDL layer. A key SDL 1.2 has no number for
// becomes 0, which the keyboard ignores.
KeyNumbers browser_key_numbers(KeyNumbers reported, std::uint32_t modifiers, bool down);

}  // namespace newcomer
