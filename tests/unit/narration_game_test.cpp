// SPDX-License-Identifier: GPL-2.0-or-later
// A whole game won with the narration on, on the program without a window, with the game's own
// text files and the clock standing at noon: every message is the same on every run, and kept
// in tests/data/narration/won_game.txt. The narration changes nothing the game does: the same
// script wins the same game with it as without it, and the narration tells the same whether it
// tells on the game thread or on its own.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/narrated_game.h"
#include "tests/support/noon_win.h"
#include "tests/support/transcript.h"

namespace newcomer::testing {
namespace {

class NarratedWonGame : public ::testing::TestWithParam<Telling> {};

TEST_P(NarratedWonGame, AWonGameIsToldAsTheTranscriptKeeps) {
    NarratedGame game(TextFiles::game, GetParam());
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.play(noon_win::kWhole));
    const WaitState end = game.wait();
    ASSERT_EQ(end.kind, WaitKind::menu);
    ASSERT_EQ(end.options.size(), 2u);
    EXPECT_EQ(end.options[0].label, "PLAY AGAIN");
    // The test's own observer is told of the menus too.
    EXPECT_EQ(game.session.menu().options, (std::vector<std::string>{" PLAY AGAIN ", " QUIT "}));
    EXPECT_TRUE(matches_transcript(game.transcript(), "won_game"));
    EXPECT_TRUE(nothing_twice_in_a_row(game.sink.messages()));
    EXPECT_TRUE(game.sink.one_thread());
}

INSTANTIATE_TEST_SUITE_P(Telling, NarratedWonGame,
                         ::testing::Values(Telling::on_the_game_thread, Telling::on_its_own_thread,
                                           Telling::when_asked),
                         [](const ::testing::TestParamInfo<Telling>& param_info) {
                             switch (param_info.param) {
                                 case Telling::on_the_game_thread:
                                     return std::string("GameThread");
                                 case Telling::on_its_own_thread:
                                     return std::string("OwnThread");
                                 case Telling::when_asked:
                                     return std::string("WhenAsked");
                             }
                             return std::string();
                         });

}  // namespace
}  // namespace newcomer::testing
