// SPDX-License-Identifier: GPL-2.0-or-later
// The title screen as the program opens on it, read back from the window cell by cell with its
// colours, and the quit prompt of its main menu: "Y" ends the program through the closing
// prompt, "N" gives the menu back as it was.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"

namespace newcomer::testing {
namespace {

// The title screen while the quit prompt waits: no option highlighted (the menu takes its
// highlight off before it acts on a key) and the prompt over the blanked row 12.
ScreenMap title_with_quit_prompt() {
    return title_screen(kLightGrey, 0).text(12, 24, " QUIT (Y/N) ", kBlack, kCyan);
}

TEST(TitleScreen, ShowsItsFramesCreditsMenuAndInstructionCellByCell) {
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    // Frames and credits light grey, " READ STORY " black on cyan, the other options and the
    // instruction red, rows 8 and 9 of the credits and rows 24 and 25 blank.
    EXPECT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
}

TEST(TitleScreen, QuitAnsweredYesEndsThroughTheClosingPromptWithStatusZero) {
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(game.choose(" QUIT ", shows_map(title_with_quit_prompt())));
    ASSERT_TRUE(game.press("Y", closing_prompt()));
    ASSERT_TRUE(h.key_until_exit("space"));
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status) << "a key at the closing prompt did not end the program";
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();
}

// "N" at the quit prompt: the prompt's row is blank again and the menu waits once more, with
// the highlight where the menu puts it.
struct QuitDeclined {
    const char* name;
    const char* opening_key;  // Escape in the menu, or Enter on " QUIT "
    const char* option;       // the option highlighted when the key goes
    int highlighted_after;
};

class TitleScreenQuitDeclined : public ::testing::TestWithParam<QuitDeclined> {};

TEST_P(TitleScreenQuitDeclined, RestoresTheScreen) {
    const QuitDeclined& c = GetParam();
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(h.key_until("Down", highlighted(2, " PLAY GAME ")));
    if (std::string(c.option) == " QUIT ") {
        ASSERT_TRUE(h.key_until("Down", highlighted(3, " QUIT ")));
    }
    ASSERT_TRUE(game.press(c.opening_key, shows_map(title_with_quit_prompt())));
    EXPECT_TRUE(game.press("N", shows_map(title_screen(kLightGrey, c.highlighted_after))));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TitleScreenQuitDeclined,
    ::testing::Values(
        // Escape leaves the menu where it was: the highlight comes back on the same option.
        QuitDeclined{"EscapeThenN", "Escape", " PLAY GAME ", 2},
        // " QUIT " chosen: the main menu starts again, on its first option.
        QuitDeclined{"QuitChosenThenN", "Return", " QUIT ", 1}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace newcomer::testing
