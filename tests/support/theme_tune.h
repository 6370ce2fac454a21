// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's theme tune as a music macro string, for the sound tests and benchmarks.

#include <cstddef>
#include <string_view>

namespace newcomer::testing {

inline constexpr std::string_view kThemeTune =
    "o1l16edl8c.l16dl8ccegfa>cl4cl16<bal8g.l16fl8ed.l16cl8dl2ep8l16edl8c.l16dl8ccegfa>cl4cl16<"
    "bal8g>c<el8d.l16cl8dl2cp8l16gfl8eg>cl4c<l8gaf>cl4cl16<bal8g.l16fl8ed.l16cl8dl2ep8l16edl8c."
    "l16dl8ccegfa>cl4cl16<bal8g>c<el8d.l16cl8dl2cp8";

// Frames the whole theme renders to at the player's initial settings.
inline constexpr std::size_t kThemeFrames = 525705;

}  // namespace newcomer::testing
