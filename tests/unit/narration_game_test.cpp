// SPDX-License-Identifier: GPL-2.0-or-later
// A whole game won with the narration on, on the program without a window, with the game's own
// text files and the clock standing at noon: every message is the same on every run, and kept
// in tests/data/narration/won_game.txt. The narration changes nothing the game does: the same
// script wins the same game with it as without it.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/narrated_game.h"
#include "tests/support/noon_win.h"
#include "tests/support/transcript.h"

namespace newcomer::testing {
namespace {

TEST(NarratedGame, AWonGameIsToldAsTheTranscriptKeeps) {
    NarratedGame game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.play(noon_win::kWhole));
    const WaitState end = game.wait();
    ASSERT_EQ(end.kind, WaitKind::menu);
    ASSERT_EQ(end.options.size(), 2u);
    EXPECT_EQ(end.options[0].label, "PLAY AGAIN");
    // The test's own observer is told of the menus too.
    EXPECT_EQ(game.session.state().MU[1], " PLAY AGAIN ");
    EXPECT_TRUE(matches_transcript(game.transcript(), "won_game"));
    EXPECT_TRUE(nothing_twice_in_a_row(game.sink.messages()));
    EXPECT_TRUE(game.sink.one_thread());
}

}  // namespace
}  // namespace newcomer::testing
