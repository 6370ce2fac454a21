// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Key codes: what one key press is called once the SDL event has been mapped.
//
//   0-255                 a character of code page 437 (letters carry their case)
//   256 * scan            a navigation or function key (0x3B00-0x5300, 0x8500, 0x8600)
//   100000 + SDL key      a key without a character here (modifiers, locks, the keypad with
//                         Num Lock on and its operator keys, Pause, Break, ...)
//   200000-200010         keypad 0-9 and point with Num Lock off
//   200011, 200012        not keys: the Scroll Lock and Insert toggles, kept in the held-key set
//   0x40000000 + Unicode  a typed character without a code-page-437 form (yields no key)

#include <cstdint>

#include "console/keyboard/sdl_key_numbers.h"

namespace newcomer::key_code {

inline constexpr std::uint32_t kSdlKeyBase = 100000;
inline constexpr std::uint32_t kKeypadPlainBase = 200000;
inline constexpr std::uint32_t kUnmappedUnicodeBase = 0x40000000;

constexpr std::uint32_t from_sdl(std::uint32_t sdl_key) {
    return kSdlKeyBase + sdl_key;
}
constexpr std::uint32_t extended(std::uint32_t scan) {
    return scan * 256;
}

inline constexpr std::uint32_t kScrollLockOn = 200011;
inline constexpr std::uint32_t kInsertOn = 200012;

inline constexpr std::uint32_t kPause = from_sdl(sdl_key::pause);             // 100019
inline constexpr std::uint32_t kBreak = from_sdl(sdl_key::break_key);         // 100318
inline constexpr std::uint32_t kSysReq = from_sdl(sdl_key::sys_req);          // 100317
inline constexpr std::uint32_t kNumLock = from_sdl(sdl_key::num_lock);        // 100300
inline constexpr std::uint32_t kCapsLock = from_sdl(sdl_key::caps_lock);      // 100301
inline constexpr std::uint32_t kScrollLock = from_sdl(sdl_key::scroll_lock);  // 100302
inline constexpr std::uint32_t kRightShift = from_sdl(sdl_key::right_shift);
inline constexpr std::uint32_t kLeftShift = from_sdl(sdl_key::left_shift);
inline constexpr std::uint32_t kRightCtrl = from_sdl(sdl_key::right_ctrl);
inline constexpr std::uint32_t kLeftCtrl = from_sdl(sdl_key::left_ctrl);
inline constexpr std::uint32_t kRightAlt = from_sdl(sdl_key::right_alt);
inline constexpr std::uint32_t kLeftAlt = from_sdl(sdl_key::left_alt);

// The keypad with a character (Num Lock on) and its operator keys: 0-9, point, divide,
// multiply, minus, plus, Enter.
inline constexpr std::uint32_t kKeypadFirst = from_sdl(sdl_key::kp0);                   // 100256
inline constexpr std::uint32_t kKeypadLastDigitOrPoint = from_sdl(sdl_key::kp_period);  // 100266
inline constexpr std::uint32_t kKeypadLast = from_sdl(sdl_key::kp_enter);               // 100271
// The keypad without a character (Num Lock off): 0-9 and point.
inline constexpr std::uint32_t kKeypadPlainLast = kKeypadPlainBase + 10;

inline constexpr std::uint32_t kHome = extended(0x47);
inline constexpr std::uint32_t kUp = extended(0x48);
inline constexpr std::uint32_t kPageUp = extended(0x49);
inline constexpr std::uint32_t kLeft = extended(0x4B);
inline constexpr std::uint32_t kKeypad5 = extended(0x4C);
inline constexpr std::uint32_t kRight = extended(0x4D);
inline constexpr std::uint32_t kEnd = extended(0x4F);
inline constexpr std::uint32_t kDown = extended(0x50);
inline constexpr std::uint32_t kPageDown = extended(0x51);
inline constexpr std::uint32_t kInsert = extended(0x52);
inline constexpr std::uint32_t kDelete = extended(0x53);

inline constexpr std::uint32_t kEnter = 13;

}  // namespace newcomer::key_code
