// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/game_screens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace newcomer::testing {
namespace {

// Builds the expected screens of the game and the checks that compare them with a decoded screen.
// Whole screens are drawn into a ScreenMap by helpers that share the positions below, so a full
// screen and a check of one pane agree on where things stand. Checks are closures that own their
// map or text, so they can be kept, combined and run again on later screens. A few readers go the
// other way and take the options or the strength from a screen.
constexpr int kPlayCols = 40;
constexpr int kPlayRows = 25;

// The options pane: rows 4 to 9, columns 21 to 36.
constexpr int kFirstOptionRow = 4;
constexpr int kOptionCol = 21;
// Top, left, bottom, right, all inclusive: six rows of 16 columns.
constexpr CellArea kOptionsArea{4, 21, 9, 36};
// The place title slot and the text box, as the game blanks them.
constexpr int kPlaceRow = 12;
constexpr CellArea kPlaceArea{12, 20, 12, 37};
// Takes in the prompt's row, so text_box() compares the prompt along with the lines.
constexpr CellArea kTextBoxArea{17, 2, 22, 37};
constexpr int kFirstTextRow = 17;
constexpr int kTextCol = 3;
// Also the row of a sixth text line, since the text starts at row 17.
constexpr int kPromptRow = 22;
constexpr int kPromptCol = 13;
constexpr int kStrengthRow = 10;
constexpr std::string_view kPrompt = "PRESS ANY KEY";
constexpr std::string_view kStrength = "STRENGTH:";

// Indexed by the value of an Item less one, so the order has to follow that enumeration.
constexpr std::array<std::string_view, 5> kItemNames{"GLASS CUTTER", "SWORD", "SHIELD", "KEY",
                                                     "JEWEL"};

// `highlighted` counts from 1, and option 1 stands on row 4. A number outside the list, such as 0,
// lights none.
void put_options(ScreenMap& map, const std::vector<std::string>& options, int highlighted) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        const bool lit = n == highlighted;
        map.text(kFirstOptionRow + n - 1, kOptionCol, options[i], lit ? kBlack : kRed,
                 lit ? kCyan : kBlack);
    }
}

void put_text_box(ScreenMap& map, const std::vector<std::string>& lines, bool prompt) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        map.text(kFirstTextRow + static_cast<int>(i), kTextCol, lines[i], kRed);
    if (prompt) map.text(kPromptRow, kPromptCol, kPrompt, kRed);
}

// A text of spaces alone has to return early: substr() would throw on the position
// find_first_not_of() gives for it.
std::string trim(std::string text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Where `text` stands, found by its row and column; the failure shows the screen.
::testing::AssertionResult find_on(const DecodedScreen& screen, std::string_view text,
                                   std::pair<int, int>& where) {
    // `where` is set only on success.
    if (const auto found = screen.find(text)) {
        where = *found;
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "\"" << text << "\" is not on the screen\n"
                                         << screen.describe();
}

}  // namespace

// Stops at the first check that fails and returns its message, so the order decides what a failure
// reports. An empty list passes.
ScreenCheck all_of(std::vector<ScreenCheck> checks) {
    return [checks = std::move(checks)](const DecodedScreen& screen) {
        for (const ScreenCheck& check : checks) {
            if (auto result = check(screen); !result) return result;
        }
        return ::testing::AssertionSuccess();
    };
}

// Passes at the first check that does, and otherwise gathers the message of each alternative. An
// empty list fails.
ScreenCheck any_of(std::vector<ScreenCheck> checks) {
    return [checks = std::move(checks)](const DecodedScreen& screen) {
        auto failure = ::testing::AssertionFailure() << "none of the expected screens:";
        for (const ScreenCheck& check : checks) {
            auto result = check(screen);
            if (result) return result;
            failure << "\n- " << result.message();
        }
        return failure;
    };
}

ScreenCheck shows_map(ScreenMap map) {
    return [map = std::move(map)](const DecodedScreen& screen) { return map.matches(screen); };
}

// `frame_fg` colours the frames and the credits; the line of instructions stays red whatever it
// is.
ScreenMap title_screen(int frame_fg, int highlighted) {
    ScreenMap map(kPlayCols, kPlayRows);
    map.frame(18, 12, 1, 1, "CREDITS", frame_fg)
        .frame(18, 10, 1, 20, "MAIN MENU", frame_fg)
        .frame(38, 9, 14, 1, "INSTRUCTION BOX", frame_fg)
        .text(5, 3, "NEWCOMER", frame_fg)
        .text(6, 3, "BY", frame_fg)
        .text(7, 3, "DR. TALVORNE", frame_fg)
        .text(10, 3, "1994", frame_fg)
        .text(19, 3, "USE THE ARROW KEYS TO SELECT OPTION", kRed);
    put_options(map, kMainMenu, highlighted);
    return map;
}

ScreenMap story_page(const std::vector<std::string>& story, int first) {
    constexpr int kPageLines = 16;
    constexpr int kFirstStoryRow = 4;
    ScreenMap map(kPlayCols, kPlayRows);
    map.frame(38, 20, 1, 1, "STORY LINE", kRed);
    for (int k = 0; k < kPageLines; ++k) {
        const int line = first + k;
        if (line <= static_cast<int>(story.size()))
            map.text(kFirstStoryRow + k, kTextCol, story[static_cast<std::size_t>(line - 1)], kRed);
    }
    map.text(kPromptRow, kPromptCol, kPrompt, kRed);
    return map;
}

std::vector<int> story_page_starts(int lines) {
    // The reader counts one line less than the story has: the last is shown but not counted.
    std::vector<int> starts;
    for (int first = 1; first <= lines - 1; first += 15)
        starts.push_back(first);
    return starts;
}

ScreenMap play_screen(const PlayScreen& screen) {
    ScreenMap map(kPlayCols, kPlayRows);
    map.frame(18, 12, 1, 1, "INVENTORY", kLightGrey)
        .frame(18, 10, 1, 20, "OPTIONS", kLightGrey)
        .frame(38, 9, 14, 1, "TEXT BOX", kLightGrey);
    for (const Item item : screen.items) {
        // The item's value fixes its row, 5 for the first and 9 for the fifth, so the order of
        // `items` does not matter and a missing item leaves its row empty.
        const int n = static_cast<int>(item);
        map.text(4 + n, kTextCol, kItemNames[static_cast<std::size_t>(n - 1)], kRed);
    }
    // A strength of 50 is written as "STRENGTH: 50 ", the same form strength_shows() looks for.
    map.text(kStrengthRow, kTextCol, std::string(kStrength) + number_text(screen.strength) + " ",
             kRed);
    map.text(kPlaceRow, centred_column(20, 16, static_cast<int>(screen.place.size())), screen.place,
             screen.place_fg);
    put_text_box(map, screen.text, screen.prompt);
    put_options(map, screen.options, screen.highlighted);
    return map;
}

// Expects the first option to be highlighted, as in a menu where the selection has not moved, and
// compares the options pane alone.
ScreenCheck menu(std::vector<std::string> options) {
    ScreenMap map(kPlayCols, kPlayRows);
    put_options(map, options, 1);
    return [map = std::move(map)](const DecodedScreen& screen) {
        return map.matches(screen, kOptionsArea);
    };
}

// Looks only at the cells the option's text covers, so a longer option that begins with the same
// text passes too.
ScreenCheck highlighted(int n, std::string option) {
    return [n, option = std::move(option)](const DecodedScreen& screen) {
        return screen.shows(kFirstOptionRow + n - 1, kOptionCol, option, kBlack, kCyan);
    };
}

ScreenCheck place(std::string title) {
    return [title = std::move(title)](const DecodedScreen& screen) {
        // The first scene of a game prints its title in light grey, every other scene in red:
        // the colour is checked where it matters, with the whole play screen.
        for (const int fg : {kRed, kLightGrey}) {
            ScreenMap map(kPlayCols, kPlayRows);
            map.text(kPlaceRow, centred_column(20, 16, static_cast<int>(title.size())), title, fg);
            if (map.matches(screen, kPlaceArea)) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the place title is not \"" << title << "\"\n"
                                             << screen.describe();
    };
}

ScreenCheck text_box(std::vector<std::string> lines, bool prompt) {
    ScreenMap map(kPlayCols, kPlayRows);
    put_text_box(map, lines, prompt);
    return [map = std::move(map)](const DecodedScreen& screen) {
        return map.matches(screen, kTextBoxArea);
    };
}

// The space after the number ends it: without it, a strength of 5 would also match a screen that
// shows 50.
ScreenCheck strength_shows(int strength) {
    return [strength](const DecodedScreen& screen) {
        return screen.shows(kStrengthRow, kTextCol,
                            std::string(kStrength) + number_text(strength) + " ", kRed, kBlack);
    };
}

// Stands on the row of the place title and covers columns 24 to 35.
ScreenCheck quit_prompt() {
    return [](const DecodedScreen& screen) {
        return screen.shows(kPlaceRow, 24, " QUIT (Y/N) ", kBlack, kCyan);
    };
}

// The map is 80 columns wide, unlike the 40 of the game's own screens, and is compared over the
// whole screen.
ScreenCheck closing_prompt() {
    return [](const DecodedScreen& screen) {
        ScreenMap map(80, 25);
        map.text(25, 1, "Press any key to continue", kLightGrey);
        return map.matches(screen);
    };
}

// Finds the report by its text instead of fixed positions, then checks how the parts stand to each
// other: caption, lines, buttons. `lines` must hold at least one line, because the first is the
// anchor for the others.
ScreenCheck error_report(std::string caption, std::vector<std::string> lines) {
    return [caption = std::move(caption), lines = std::move(lines)](const DecodedScreen& screen) {
        std::pair<int, int> top{};
        if (auto found = find_on(screen, " " + caption + " ", top); !found) return found;
        std::pair<int, int> first{};
        if (auto found = find_on(screen, lines.front(), first); !found) return found;
        if (first.first <= top.first) {
            return ::testing::AssertionFailure() << "the report's text is not under its caption\n"
                                                 << screen.describe();
        }
        // The other lines must follow directly below the first, starting in the same column; their
        // colours are left open.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (auto shown =
                    screen.shows(first.first + static_cast<int>(i), first.second, lines[i]);
                !shown)
                return shown;
        }
        std::pair<int, int> yes{}, no{};
        if (auto found = find_on(screen, "< Yes >", yes); !found) return found;
        if (auto found = find_on(screen, "< No >", no); !found) return found;
        // With three lines from row 10 the text ends on row 12, so the buttons must be on row 13
        // or lower, both on the same row.
        if (yes.first <= first.first + static_cast<int>(lines.size()) - 1 ||
            no.first != yes.first) {
            return ::testing::AssertionFailure() << "the buttons are not under the report's text\n"
                                                 << screen.describe();
        }
        return ::testing::AssertionSuccess();
    };
}

// Reads characters without colours, so the highlighted option is listed like the others. Empty
// rows are skipped, which means a place in the list need not be a row of the pane.
std::vector<std::string> listed_options(const DecodedScreen& screen) {
    std::vector<std::string> listed;
    for (int row = kOptionsArea.top; row <= kOptionsArea.bottom; ++row) {
        // Columns count from 1 and string offsets from 0, hence the 1 taken off.
        std::string option = trim(screen.text(row).substr(kOptionsArea.left - 1, 16));
        if (!option.empty()) listed.push_back(std::move(option));
    }
    return listed;
}

// Gives nothing when the label is not at its place or no whole number follows it.
std::optional<int> shown_strength(const DecodedScreen& screen) {
    const std::string row = screen.text(kStrengthRow).substr(kTextCol - 1);
    if (!row.starts_with(kStrength)) return std::nullopt;
    // The number stands inside the inventory frame, whose right edge is column 18.
    const std::string number = trim(row.substr(kStrength.size(), 18 - 12));
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The number must use up the whole text, so "5?" with an undecoded cell is refused instead of
    // being read as 5.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// A number that is not negative gets a space where the minus sign would stand: 50 gives " 50" and
// -5 gives "-5".
std::string number_text(int n) {
    std::string text(n < 0 ? "" : " ");
    return text.append(std::to_string(n));
}

}  // namespace newcomer::testing
