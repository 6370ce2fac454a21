// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's flags: one number of ARRAY_SINGLE_II each, 1 (held, shown, happened) or 0.
//
// Flags 1 to 6 stand for the entries of the inventory pane: an entry's text is the element of PP
// with the same index, listed while its flag is 1. The last two record the game's events.

#include <cstdint>

namespace newcomer {

enum class Flag : std::uint8_t {
    glass_cutter = 1,    // "GLASS CUTTER", held from the start of every game
    sword = 2,           // "SWORD", the white one of the armory
    shield = 3,          // "SHIELD", cut out of the library's case
    key = 4,             // "KEY", the first one taken at the treasure
    jewel = 5,           // "JEWEL", of the jewel room
    strength_entry = 6,  // the "STRENGTH:" line, always shown
    // Flag 7 is cleared at the start of every game and never read.
    second_opponent_beaten = 8,
    first_opponent_beaten = 9,
};

// The flag's index into ARRAY_SINGLE_II, and for the pane's entries into PP, as a game number.
constexpr double index_of(Flag flag) {
    return static_cast<double>(static_cast<int>(flag));
}

}  // namespace newcomer
