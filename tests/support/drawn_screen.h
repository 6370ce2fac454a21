// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A runtime's screen drawn as the program's window draws it, without a window: the page on
// display painted by the program's own cell painter, the error report box in front of it while
// one is open, and the picture read back into cells like a captured window. A game run without
// a window is then checked with the same screen maps and checks as the real window.

#include <optional>

#include "console/text_screen/text_page.h"
#include "services/core/message_box.h"
#include "tests/support/decoded_screen.h"
#include "tests/support/picture.h"

namespace newcomer::testing {

// The picture of `page` at its own size (640 x 400 for the game's screens), with the box open
// in `box`, if any, in front of it; cursor and blink in their off phases.
Picture drawn_picture(const img_struct& page, MessageBoxSlot& box);
// That picture read back into cells with the program's glyphs and the sixteen text colours.
std::optional<DecodedScreen> drawn_screen(const img_struct& page, MessageBoxSlot& box,
                                          Layout layout = Layout::any);

}  // namespace newcomer::testing
