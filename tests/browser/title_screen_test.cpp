// SPDX-License-Identifier: GPL-2.0-or-later
// The page opens on the title screen, read back from the canvas cell by cell with its colours,
// under the page's title;
// the menu keys move the highlight; the quit prompt answered both ways; the end of the program
// told by the page, which starts the game again on request.

#include <gtest/gtest.h>

#include <string>

#include "tests/browser/browser_harness.h"
#include "tests/support/game_script.h"

namespace newcomer::testing {
namespace {

// The title screen while the quit prompt waits: no option highlighted and the prompt over the
// blanked row 12.
ScreenMap title_with_quit_prompt() {
    return title_screen(kLightGrey, 0).text(12, 24, " QUIT (Y/N) ", kBlack, kCyan);
}

TEST(PageTitleScreen, ShowsItCellByCellUnderThePagesTitle) {
    BrowserHarness page;
    GameScript game(page);
    EXPECT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    const PageState s = page.state();
    // The page's own title, which names the game: the caption the program gives its window
    // ("Untitled") is the desktop window's.
    EXPECT_EQ(s.title, "NEWCOMER");
    EXPECT_EQ(s.program, "running");
    EXPECT_EQ(s.status, "");
}

TEST(PageTitleScreen, ArrowAndDigitKeysMoveTheHighlightRoundTheMenu) {
    BrowserHarness page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    const struct {
        const char* key;
        int highlighted;
    } steps[] = {
        {"Down", 2},  {"Down", 3}, {"Down", 1},  // round past the last option
        {"Up", 3},    {"Up", 2},   {"2", 3},    {"6", 1},
        {"Right", 2}, {"8", 1},    {"4", 3},    {"Left", 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        ASSERT_TRUE(
            page.key_until(step.key, shows_map(title_screen(kLightGrey, step.highlighted))));
    }
}

TEST(PageTitleScreen, QuitDeclinedGivesTheMenuBack) {
    BrowserHarness page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(page.key_until("Down", highlighted(2, " PLAY GAME ")));
    ASSERT_TRUE(game.press("Escape", shows_map(title_with_quit_prompt())));
    EXPECT_TRUE(game.press("n", shows_map(title_screen(kLightGrey, 2))));
}

TEST(PageTitleScreen, QuitEndsTheProgramAndThePageStartsItAgain) {
    BrowserHarness page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(game.choose(" QUIT ", shows_map(title_with_quit_prompt())));
    ASSERT_TRUE(game.press("Y", closing_prompt()));
    ASSERT_TRUE(page.key_until_exit("space"));
    const auto status = page.wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << page.program_output();
    EXPECT_TRUE(page.wait_for_page([](const PageState& s) {
        if (s.status.find("ended") != std::string::npos &&
            s.status.find("Start again") != std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the status line reads \"" << s.status << "\"";
    }));

    page.click("#status button");
    EXPECT_TRUE(page.wait_for_page([](const PageState& s) {
        if (s.program == "running") return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the program is " << s.program;
    }));
    EXPECT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
}

}  // namespace
}  // namespace newcomer::testing
