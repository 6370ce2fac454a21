// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a terminal shows for a code page 437 character: its Unicode form (the keyboard layer's
// table), or, where the terminal's character set is not UTF-8, an ASCII stand-in. A 40-column
// page gives every cell two terminal columns; the second shows what continues the character to
// its right, so that frames stay joined and blocks stay whole.

#include <cstdint>

namespace newcomer {

enum class TerminalCharset : std::uint8_t { unicode, ascii };

struct CellText {
    char32_t left = U' ';   // the character itself
    char32_t right = U' ';  // a 40-column cell's second column
};

// The character `code` as shown in `charset`. In ASCII: lines - and |, other frame pieces +,
// blocks and shades #, anything else beyond ASCII ?; 0 and 255 are blanks either way.
CellText cell_text(std::uint8_t code, TerminalCharset charset);

}  // namespace newcomer
