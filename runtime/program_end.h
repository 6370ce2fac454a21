// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program end with its closing prompt, called by the game's quit path and after the last
// statement of the game.

namespace newcomer {

struct GameSide;

// Shows "Press any key to continue" on the last row, waits for a key typed after it appeared,
// then asks the event thread to close the program and ends the game thread. Never returns.
[[noreturn]] void sub_end(GameSide rt);

}  // namespace newcomer
