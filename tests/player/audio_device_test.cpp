// SPDX-License-Identifier: GPL-2.0-or-later
// Without an audio device the program runs as usual until it first plays a sound. The game's
// only sound is the theme tune at the win, after the story has been read; the program then ends
// with status 10001, of which Linux keeps the low 8 bits: 17.

#include <gtest/gtest.h>

#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

TEST(AudioDeviceMissing, TheGameRunsUntilTheThemeThenEndsWithStatus10001) {
    ProgramOptions options;
    options.audio = AudioDriver::unavailable;
    PlayerHarness h(options);
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    Walkthrough walk(game);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));

    ASSERT_TRUE(walk.read_story());
    ASSERT_TRUE(walk.start_game());
    // A game lost and a new one started.
    ASSERT_TRUE(game.choose(" CRY ", menu({" PLAY AGAIN ", " QUIT "})));
    ASSERT_TRUE(game.choose(" PLAY AGAIN ", menu({" GO NORTH ", " GO SOUTH ", " CRY "})));
    // Every step of the win but the last.
    ASSERT_TRUE(walk.walk_to_the_north_door());
    ASSERT_FALSE(h.exit_status()) << "the program ended before the theme";

    h.key("space");
    const auto status = h.wait_for_exit(std::chrono::seconds(30));
    ASSERT_TRUE(status) << "the program did not end at the theme";
    EXPECT_TRUE(status->exited) << status->describe();
    EXPECT_EQ(status->code, 10001 & 0xFF) << h.program_output();
}

}  // namespace
}  // namespace newcomer::testing
