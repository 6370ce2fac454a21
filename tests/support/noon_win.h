// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The win with the clock at noon, whose fights are known, as scripts of menu choices ("K"
// passes a "PRESS ANY KEY" prompt): the SHIELD and the SWORD, the first opponent beaten in 6
// exchanges, the second in 3, the KEY, the JEWEL, the second opponent revived and beaten again
// in 4, and out north. Shared by the game's soak, the narration's whole game and its benchmark.

#include "tests/support/key_script.h"

namespace newcomer::testing::noon_win {

inline const Script kFightFirst = {"4", "K"};
inline const Script kFightSecond = {"3", "K"};
// From the main menu (" PLAY GAME ") to the jewel room.
inline const Script kToTheJewel =
    Script{"2"} + Script{"1", "4", "2", "3", "1", "1", "3", "1", "2", "4", "K"} +
    Script{"2", "1", "2", "1", "1", "1", "2", "1"} + times(6, kFightFirst) +
    Script{"1", "2", "1", "1"} + times(3, kFightSecond) + Script{"1", "2", "K", "3", "1", "1"} +
    Script{"2", "2", "2", "1", "2", "2", "1", "2", "2", "3", "1", "2", "1", "1", "2", "2", "2"};
// From the jewel room back to the second opponent, risen again.
inline const Script kBackToTheSecondOpponent = {"1", "1", "1", "2", "2", "1", "2", "1",
                                                "1", "1", "2", "1", "1", "2", "1", "1"};
// The second opponent beaten again, out north to the win's first two pages; the last page
// follows (after the theme, when the story reader has loaded it).
inline const Script kOut = times(4, kFightSecond) + Script{"1", "3", "1", "K", "K"};
// From the main menu to the game-over menu after the win, the last page passed.
inline const Script kWhole = kToTheJewel + kBackToTheSecondOpponent + kOut + Script{"K"};

}  // namespace newcomer::testing::noon_win
