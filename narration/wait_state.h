// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the game waits for now, as the narration last saw it: the menu with its options and
// highlight, a key, the quit prompt's Y or N, the report box's buttons, or nothing. With it, the
// page's rows as words. A front end reads it to turn a tap into keys (a tap on an option
// chooses it), to put a terminal's cursor on the highlight, or to show the rows to a screen
// reader.

#include <cstdint>
#include <string>
#include <vector>

namespace newcomer {

enum class WaitKind : std::uint8_t {
    none,         // the game is busy, or held by a tune or the Pause key: no key is asked for
    menu,         // an option menu: the arrow keys move the highlight, Enter chooses
    any_key,      // a story page, "PRESS ANY KEY", the closing prompt: any key goes on
    quit_prompt,  // " QUIT (Y/N) ": Y ends the program, N goes back to the menu
    report_box,   // the error report: Y answers Yes, N No (Enter answers an OK box)
};

// One option of a menu, where the page shows it.
struct MenuOption {
    std::string label;  // the option's text trimmed, UTF-8: "GO NORTH"
    int index = 0;      // 1-based
    int row = 0;        // the page cell where its text starts (1-based row and column)
    int column = 0;
    int width = 0;  // cells of its text untrimmed: the highlight bar (" GO NORTH " is 10)

    bool operator==(const MenuOption&) const = default;
};

struct WaitState {
    // Counts the waits the game has begun since the narration started: each key the game takes
    // and each move of a menu's highlight begin a new one. Send the next key once it has grown
    // (a menu empties the key buffer as it starts waiting, so a key sent earlier is lost).
    std::uint64_t wait_number = 0;
    WaitKind kind = WaitKind::none;

    int columns = 0;                // the page's width: 40 or 80 (0 before the first wait)
    std::vector<std::string> rows;  // the page's rows, words only (frames as blanks), UTF-8

    // kind menu: the options and the 1-based index of the highlighted one.
    std::vector<MenuOption> options;
    int highlighted = 0;

    // kind any_key and quit_prompt: the prompt shown, trimmed ("PRESS ANY KEY", "QUIT (Y/N)",
    // "Press any key to continue"); empty for a key wait without a prompt.
    std::string prompt;

    // kind report_box: the caption, the text lines and the buttons ("Yes", "No" or "OK").
    std::string report_caption;
    std::vector<std::string> report_lines;
    std::vector<std::string> report_buttons;

    bool operator==(const WaitState&) const = default;
};

}  // namespace newcomer
