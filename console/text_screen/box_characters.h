// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The code page 437 characters of a double-line frame: the game's panes and the error report
// box are drawn with them.

#include <cstdint>

namespace newcomer::double_line {

inline constexpr std::uint8_t kTopLeft = 201;
inline constexpr std::uint8_t kTopRight = 187;
inline constexpr std::uint8_t kBottomLeft = 200;
inline constexpr std::uint8_t kBottomRight = 188;
inline constexpr std::uint8_t kHorizontal = 205;
inline constexpr std::uint8_t kVertical = 186;

}  // namespace newcomer::double_line
