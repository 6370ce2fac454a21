// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_input.h"

#include <curses.h>

#include "console/keyboard/sdl_key_numbers.h"
#include "frontends/terminal/terminal_keys.h"
#include "frontends/terminal/terminal_session.h"

namespace newcomer {

void TerminalInput::start() {
    keyboard_.take_over({});
}

bool TerminalInput::run() {
    if (TerminalSession::signalled()) return false;
    keyboard_.sync_locks({});
    for (;;) {
        wint_t value = 0;
        const int kind = wget_wch(stdscr, &value);
        if (kind == ERR) break;
        if (kind == KEY_CODE_YES && value == KEY_RESIZE) {
            screen_.resized();
            continue;
        }
        for (const KeyEvent& event : key_events({value, kind == KEY_CODE_YES})) {
            if (!event.down) {
                // Releases always reach the keyboard, as on the desktop.
                keyboard_.sdl_key_up(event.sym);
            } else if (own_key_ && own_key_(event.sym)) {
                // The front end's own key: the game never sees it.
            } else if (event.sym == sdl_key::break_key) {
                // Break closes the program whatever is shown.
                keyboard_.sdl_key_down(event.sym, event.unicode);
            } else if (screen_.too_small()) {
                // The player cannot see the page: the game waits for a key they can see to press.
            } else if (box_.is_open()) {
                box_.key(event.sym, event.unicode);
            } else {
                keyboard_.sdl_key_down(event.sym, event.unicode);
            }
        }
    }
    return !TerminalSession::signalled();
}

}  // namespace newcomer
