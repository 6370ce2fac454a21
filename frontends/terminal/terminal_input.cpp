// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_input.h"

#include <curses.h>

#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminal_session.h"

namespace newcomer {

void TerminalInput::start() {
    keyboard_.take_over({});
}

bool TerminalInput::run() {
    if (TerminalSession::signalled()) return false;
    keyboard_.sync_locks({});
    // Reads until ERR, which curses gives once no input is left, so stdscr must not block here or
    // the main loop would stall.
    for (;;) {
        wint_t value = 0;
        const int kind = wget_wch(stdscr, &value);
        if (kind == ERR) break;
        // The kind is tested too: a typed character may have the same number as KEY_RESIZE.
        if (kind == KEY_CODE_YES && value == KEY_RESIZE) {
            screen_.resized();
            continue;
        }
        // Order matters: Ctrl+A (value 1) gives Ctrl down, a down, a up, Ctrl up.
        for (const KeyEvent& event : key_events({value, kind == KEY_CODE_YES})) {
            if (event.down) {
                routing_.press({event.sym, event.unicode});
            } else {
                routing_.release(event.sym);
            }
        }
    }
    // Asked again for a signal that came during the reading.
    return !TerminalSession::signalled();
}

}  // namespace newcomer
