// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sign shown while a tune holds the game in silence (there is no sound device, the usual
// case over SSH): the page stands still for as long as the tune would have played, 24 seconds
// for the theme at the win, and the sign says why. It goes where the terminal has room outside
// the page's 80 x 25: on the lines below it, else in the columns beside it; a terminal of just
// 80 x 25 has no room, and shows none.

#include <string>
#include <vector>

#include "frontends/terminal/cell_text.h"

namespace newcomer {

struct TuneSign {
    int line = 0;    // of its first line, from 0
    int column = 0;  // of each line's first character, from 0
    std::vector<std::u32string> lines;
};

// The sign for a terminal of `lines` x `columns` once the tune has played `seconds`; no lines
// where there is no room. The words are wrapped to the room; where a word is wider than it,
// only the quaver and the seconds are shown. As many lines as fit are kept.
TuneSign lay_out_tune_sign(int lines, int columns, int seconds, TerminalCharset charset);

}  // namespace newcomer
