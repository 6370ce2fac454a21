// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's screens as the player sees them in the window: the title screen, the story pages,
// the play screen and its panes, the quit prompt, the closing prompt and the error report box.
// Each is either a whole-screen map or a check of the part that tells where the game is.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/decoded_screen.h"
#include "tests/support/screen_map.h"

namespace newcomer::testing {

using ScreenCheck = std::function<::testing::AssertionResult(const DecodedScreen&)>;

// Every check in turn; the first failure is the result.
ScreenCheck all_of(std::vector<ScreenCheck> checks);
// The first check that holds; the failure shows why each did not.
ScreenCheck any_of(std::vector<ScreenCheck> checks);
// The whole screen as `map` says.
ScreenCheck shows_map(ScreenMap map);

// --- Title screen and story ----------------------------------------------------------------------

inline const std::vector<std::string> kMainMenu{" READ STORY ", " PLAY GAME ", " QUIT "};

// The title screen with the main menu waiting: frames and credits in `frame_fg` (light grey
// when the program starts, red when the story reader leads back), option `highlighted` (1 to
// 3) black on cyan, the other options and the instruction line red, all else blank.
ScreenMap title_screen(int frame_fg, int highlighted = 1);

// The story reader's page that starts at line `first` (1-based) of `story`: 16 lines, those
// past the end blank, in the red "STORY LINE" frame, "PRESS ANY KEY" under it.
ScreenMap story_page(const std::vector<std::string>& story, int first);
// The first line of each page the reader shows of a story of `lines` lines: a page holds 16
// lines and the next starts 15 further on, while the first line is at most lines - 1.
std::vector<int> story_page_starts(int lines);

// --- The play screen -----------------------------------------------------------------------------

enum class Item { glass_cutter = 1, sword, shield, key, jewel };

struct PlayScreen {
    std::vector<Item> items{Item::glass_cutter};  // held
    int strength = 12;
    std::string place;  // the place title as the game stores it: " HALLWAY "
    int place_fg = kRed;
    std::vector<std::string> text;  // the text box lines, from row 17
    bool prompt = false;            // "PRESS ANY KEY" on row 22
    std::vector<std::string> options;
    int highlighted = 1;  // the option shown black on cyan; 0 for none
};

// The whole play screen: the three light grey frames, the inventory in red (the item names on
// rows 5 to 9, the strength entry on row 10), the place title on row 12, the text box, the
// option list, rows 24 and 25 blank.
ScreenMap play_screen(const PlayScreen& screen);

// The options pane lists `options` (each with its blanks, " GO NORTH ") from row 4, the first
// black on cyan and the others red: a menu that has just started waiting.
ScreenCheck menu(std::vector<std::string> options);
// Option `n` (1-based) of the menu on screen is highlighted.
ScreenCheck highlighted(int n, std::string option);
// The place title slot (row 12, columns 20 to 37) holds `title` at its centred column.
ScreenCheck place(std::string title);
// The text box (rows 17 to 22, columns 2 to 37) holds `lines` in red from column 3 and
// nothing else, but "PRESS ANY KEY" when `prompt`.
ScreenCheck text_box(std::vector<std::string> lines, bool prompt);
// The strength entry shows `strength`.
ScreenCheck strength_shows(int strength);

// " QUIT (Y/N) " black on cyan on row 12.
ScreenCheck quit_prompt();
// The 80-column closing screen: every row blank but "Press any key to continue" in light grey
// on black at the start of row 25.
ScreenCheck closing_prompt();

// --- Error report --------------------------------------------------------------------------------

// The error report box in front of the screen: `caption` in its top edge, `lines` one under
// the other below it, and the buttons "< Yes >" and "< No >".
ScreenCheck error_report(std::string caption, std::vector<std::string> lines);

// A report as the box shows it.
struct ReportBox {
    std::string caption;
    std::vector<std::string> lines;
};
inline ScreenCheck error_report(const ReportBox& report) {
    return error_report(report.caption, report.lines);
}
// The scene file missing: its open fails, then every read of its lines finds no open file.
inline const ReportBox kSceneFileNotFound{"Unhandled Error #53",
                                          {"Line:198", "File not found", "Continue?"}};
inline const ReportBox kSceneFileNotOpen{"Unhandled Error #52",
                                         {"Line:200", "Bad file name or number", "Continue?"}};

// --- Reading the screen --------------------------------------------------------------------------

// The options listed in the options pane, without their blanks: {"GO NORTH", "GO SOUTH"}.
std::vector<std::string> listed_options(const DecodedScreen& screen);
// The number the strength entry shows; nothing when row 10 holds no strength entry.
std::optional<int> shown_strength(const DecodedScreen& screen);

// The text form of a number as the strength entry shows it: " 12", "-3".
std::string number_text(int n);

}  // namespace newcomer::testing
