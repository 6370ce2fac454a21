// SPDX-License-Identifier: GPL-2.0-or-later
// A whole game won in the terminal, read from the pane alone: tmux's capture of every cell and
// its colours, turned back into the page and checked with the same screens as the window's
// winning game. Over SSH there is usually no sound device, so there is none here: the theme at
// the win is silence of its length, and the game goes on to its game-over menu (the window's
// program ends there instead). Meanwhile a sign outside the page, below it or beside it in a
// terminal larger than the page, says that the tune plays and counts its seconds.
//
// The game seeds its generator from the clock: the walkthrough reads the strength on the
// screen and fights, or visits the nurse, accordingly.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game_script.h"
#include "tests/support/poll_until.h"
#include "tests/support/terminal_player.h"
#include "tests/support/theme_tune.h"
#include "tests/support/tmux_pane.h"
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Generous: a slow shared machine, and the theme's 24 seconds.
constexpr auto kTuneTimeout = std::chrono::milliseconds(120000);
// The theme's length, less the quarter of a second the last words may show before it starts.
constexpr double kThemeLength_s = static_cast<double>(kThemeFrames) / 22050;

constexpr std::string_view kSignBelow =
    "\u266A The theme tune plays in silence, with no sound device here: ";

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The sign in a terminal of 100 x 30: below the page, its seconds counting; beside it once the
// terminal has no lines to spare.
::testing::AssertionResult the_sign_shows(TmuxPane& pane) {
    if (!pane.wait_for_text(std::string(kSignBelow) + "2 s"))
        return ::testing::AssertionFailure() << "no sign below the page:\n" << pane.text();
    const std::vector<std::string> below = lines_of(pane.text());
    if (below.size() < 26 || !below[25].starts_with(kSignBelow))
        return ::testing::AssertionFailure() << "the sign is not on the line under the page:\n"
                                             << pane.text();
    pane.resize(100, 25);
    const bool beside = poll_until(
        [&] {
            const std::vector<std::string> now = lines_of(pane.text());
            return now.size() >= 4 && now[0].ends_with(" \u266A The theme tune") &&
                   now[1].ends_with(" plays in silence,") && now[2].ends_with(" with no sound");
        },
        std::chrono::seconds(10), std::chrono::milliseconds(50));
    if (!beside)
        return ::testing::AssertionFailure() << "no sign beside the page:\n" << pane.text();
    pane.resize(100, 30);
    return ::testing::AssertionSuccess();
}

TEST(TerminalGame, WonWithoutASoundDeviceTheThemeIsSilenceAndTheGameGoesOn) {
    TerminalOptions options;
    options.environment = {{"SDL_AUDIODRIVER", "nosuchdriver"}};
    options.columns = 100;  // room for the tune's sign
    options.lines = 30;
    // The program speaks: each key goes as soon as the narration has told that the game waits.
    TerminalPlayer player(options, TerminalPlayer::Waits::heard);
    GameScript game(player);
    Walkthrough walk(game);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    // The theme is loaded with the story: without it the win plays nothing but the lead-in.
    ASSERT_TRUE(walk.walk_from_the_title_after_the_story());
    std::cout << "[ fights   ] " << walk.fights_fought() << "\n";

    Clock::time_point tune_start;
    ASSERT_TRUE(walk.win(kTuneTimeout, [&] {
        tune_start = Clock::now();
        return the_sign_shows(player.pane());
    }));
    // The sign goes with the tune.
    EXPECT_EQ(player.pane().text().find("theme tune"), std::string::npos) << player.pane().text();
    // The game-over menu came once the game had been held for about the theme's length.
    const std::chrono::duration<double> held = Clock::now() - tune_start;
    std::cout << "[ theme    ] held " << held.count() << " s for a theme of " << kThemeLength_s
              << " s\n";
    EXPECT_GE(held.count(), kThemeLength_s - 1.0) << "the theme was not played as silence";

    // And the game goes on: QUIT, Y, a key at the closing prompt, status 0.
    ASSERT_TRUE(game.choose(" QUIT ", quit_prompt()));
    ASSERT_TRUE(game.press("Y", closing_prompt()));
    ASSERT_TRUE(player.key_until_exit("space"));
    const auto status = player.wait_for_exit();
    ASSERT_TRUE(status) << "a key at the closing prompt did not end the program";
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << player.program_output();
    EXPECT_TRUE(poll_until([&] { return player.pane().query("#{alternate_on}") == "0"; },
                           std::chrono::seconds(20), std::chrono::milliseconds(50)));
}

}  // namespace
}  // namespace newcomer::testing
