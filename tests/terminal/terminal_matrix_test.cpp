// SPDX-License-Identifier: GPL-2.0-or-later
// The title page in every kind of terminal the program meets: panes of 80 x 25, 100 x 30 and
// 80 x 24 (too small until it is resized), TERM of tmux-256color, xterm-256color and linux (8
// colours), LANG of C.UTF-8 and C (ASCII frames). Each starts the game, reads the whole page
// with its colours from the pane, moves the highlight once and quits through the quit prompt;
// the terminal is given back. And the report box's bright button, drawn as the terminal's
// colours allow: a bright colour of its own where terminfo has 16, bold where it has 8.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "tests/support/game_screens.h"
#include "tests/support/game_script.h"
#include "tests/support/poll_until.h"
#include "tests/support/terminal_page.h"
#include "tests/support/terminal_player.h"

namespace newcomer::testing {
namespace {

struct PaneSize {
    int columns;
    int lines;
};

void PrintTo(const PaneSize& size, std::ostream* out) {
    *out << size.columns << "x" << size.lines;
}

// What a terminal without UTF-8 shows for a character: the lines as - and |, the other frame
// pieces as +, blocks and shades as #, anything else beyond ASCII as ?.
std::uint8_t ascii_stand_in(std::uint8_t code) {
    if (code >= 32 && code <= 126) return code;
    if (code == 0 || code == 255) return ' ';
    if ((code >= 176 && code <= 178) || (code >= 219 && code <= 223)) return '#';
    if (code == 179 || code == 186) return '|';  // │ ║
    if (code == 196 || code == 205) return '-';  // ─ ═
    if (code >= 179 && code <= 218) return '+';
    return '?';
}

// Whether the pane shows nothing beyond the page's 80 x 25 cells.
::testing::AssertionResult blank_beyond_the_page(const TerminalLines& lines) {
    for (std::size_t line = 0; line < lines.size(); ++line) {
        for (std::size_t column = line < 25 ? 80 : 0; column < lines[line].size(); ++column) {
            if (lines[line][column].text != " ")
                return ::testing::AssertionFailure()
                       << "'" << lines[line][column].text << "' on line " << line << ", column "
                       << column;
        }
    }
    return ::testing::AssertionSuccess();
}

class TerminalKinds
    : public ::testing::TestWithParam<std::tuple<PaneSize, std::string, std::string>> {};

TEST_P(TerminalKinds, TitlePageThenOneMoveThenQuit) {
    const auto& [size, term, lang] = GetParam();
    TerminalOptions options;
    options.columns = size.columns;
    options.lines = size.lines;
    options.lang = lang;
    options.environment = {{"TERM", term}};
    TerminalPlayer player(options);
    if (size.lines < 25) {
        ASSERT_TRUE(player.pane().wait_for_text("newcomer needs a terminal of at least 80 x 25"))
            << player.pane().text();
        player.pane().resize(size.columns, 25);
    }
    const bool utf8 = lang != "C";
    const auto shown_as = [&](const ScreenMap& map) {
        return utf8 ? map : map.with_characters(ascii_stand_in);
    };
    GameScript game(player);
    ASSERT_TRUE(game.expect(shows_map(shown_as(title_screen(kLightGrey, 1)))));
    EXPECT_TRUE(blank_beyond_the_page(parse_capture(player.pane().capture())));

    ASSERT_TRUE(game.press("Down", shows_map(shown_as(title_screen(kLightGrey, 2)))));
    ASSERT_TRUE(game.press("Escape", quit_prompt()));
    ASSERT_TRUE(game.press("y", closing_prompt()));
    ASSERT_TRUE(player.key_until_exit("space"));
    const auto status = player.wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << player.program_output();
    EXPECT_TRUE(poll_until([&] { return player.pane().query("#{alternate_on}") == "0"; },
                           std::chrono::seconds(20), std::chrono::milliseconds(50)));
}

// "80x25_tmux_256color_C_UTF_8"
std::string kind_name(
    const ::testing::TestParamInfo<std::tuple<PaneSize, std::string, std::string>>& info) {
    const PaneSize size = std::get<0>(info.param);
    std::string name = std::to_string(size.columns) + "x" + std::to_string(size.lines) + "_" +
                       std::get<1>(info.param) + "_" + std::get<2>(info.param);
    for (char& c : name)
        if (c == '-' || c == '.') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Panes, TerminalKinds,
    ::testing::Combine(::testing::Values(PaneSize{80, 25}, PaneSize{100, 30}, PaneSize{80, 24}),
                       ::testing::Values("tmux-256color", "xterm-256color", "linux"),
                       ::testing::Values("C.UTF-8", "C")),
    kind_name);

// The report box's focused button is white (bright) on blue.
struct BrightColours {
    const char* term;
    bool bold;  // bright shown as bold, in light grey
};

void PrintTo(const BrightColours& colours, std::ostream* out) {
    *out << colours.term;
}

class TerminalBrightColours : public ::testing::TestWithParam<BrightColours> {};

TEST_P(TerminalBrightColours, TheReportsFocusedButtonIsWhiteOnBlue) {
    TerminalOptions options;
    options.without_text_files = true;
    options.environment = {{"TERM", GetParam().term}};
    TerminalPlayer player(options);
    GameScript game(player);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey, 1))));
    // The story, which cannot be opened.
    const ReportBox story_not_found{"Unhandled Error #53",
                                    {"Line:203", "File not found", "Continue?"}};
    ASSERT_TRUE(game.press("Return", error_report(story_not_found)));

    const TerminalLines lines = parse_capture(player.pane().capture());
    const auto page = terminal_page(lines);
    ASSERT_TRUE(page);
    const auto yes = page->find("< Yes >");
    ASSERT_TRUE(yes) << page->describe();
    EXPECT_TRUE(page->shows(yes->first, yes->second, "< Yes >", 15, 1));
    const TerminalCell& cell =
        lines[static_cast<std::size_t>(yes->first - 1)][static_cast<std::size_t>(yes->second - 1)];
    EXPECT_EQ(cell.bold, GetParam().bold);
    EXPECT_EQ(cell.fg, GetParam().bold ? 7 : 15);
    EXPECT_EQ(cell.bg, 4);  // the terminal's blue
}

INSTANTIATE_TEST_SUITE_P(Terms, TerminalBrightColours,
                         ::testing::Values(BrightColours{"tmux-256color", false},
                                           BrightColours{"linux", true}),
                         [](const auto& case_info) {
                             std::string name = case_info.param.term;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace newcomer::testing
