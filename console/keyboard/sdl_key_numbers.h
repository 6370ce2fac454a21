// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The SDL 1.2 key numbers the keyboard mapping names, as plain numbers so that the mapping does
// not depend on SDL's headers. The window layer checks each against SDL's own when the program is
// built (console/window/sdl_key_numbers_check.cpp); the tests press keys by these names.

#include <cstdint>

namespace newcomer::sdl_key {

inline constexpr std::uint32_t backspace = 8;
inline constexpr std::uint32_t tab = 9;
inline constexpr std::uint32_t enter = 13;
inline constexpr std::uint32_t pause = 19;
inline constexpr std::uint32_t escape = 27;
inline constexpr std::uint32_t space = 32;
inline constexpr std::uint32_t del = 127;

// The keypad: 0-9, point, divide, multiply, minus, plus, Enter.
inline constexpr std::uint32_t kp0 = 256;
inline constexpr std::uint32_t kp9 = 265;
inline constexpr std::uint32_t kp_period = 266;
inline constexpr std::uint32_t kp_divide = 267;
inline constexpr std::uint32_t kp_enter = 271;

inline constexpr std::uint32_t up = 273;
inline constexpr std::uint32_t down = 274;
inline constexpr std::uint32_t right = 275;
inline constexpr std::uint32_t left = 276;
inline constexpr std::uint32_t insert = 277;
inline constexpr std::uint32_t home = 278;
inline constexpr std::uint32_t end = 279;
inline constexpr std::uint32_t page_up = 280;
inline constexpr std::uint32_t page_down = 281;

inline constexpr std::uint32_t f1 = 282;
inline constexpr std::uint32_t f10 = 291;
inline constexpr std::uint32_t f11 = 292;
inline constexpr std::uint32_t f12 = 293;

inline constexpr std::uint32_t num_lock = 300;
inline constexpr std::uint32_t caps_lock = 301;
inline constexpr std::uint32_t scroll_lock = 302;
inline constexpr std::uint32_t right_shift = 303;
inline constexpr std::uint32_t left_shift = 304;
inline constexpr std::uint32_t right_ctrl = 305;
inline constexpr std::uint32_t left_ctrl = 306;
inline constexpr std::uint32_t right_alt = 307;
inline constexpr std::uint32_t left_alt = 308;
inline constexpr std::uint32_t sys_req = 317;
inline constexpr std::uint32_t break_key = 318;

}  // namespace newcomer::sdl_key
