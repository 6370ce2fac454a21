// SPDX-License-Identifier: GPL-2.0-or-later
// Ten thousand keys sent as fast as xdotool can while the story reader waits for a key: the key
// buffer keeps 15 at a time and drops the rest, the story pages on to its end and the title
// screen comes back whole, the program stays alive, and the next key acts at once.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"

namespace newcomer::testing {
namespace {

constexpr int kKeys = 10000;

TEST(KeyFlood, TenThousandKeysLoseNothingButDroppedKeys) {
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(game.choose(" READ STORY ", shows_map(story_page(game.story(), 1))));

    // Any key turns a page of the story; "x" means nothing to the main menu after it.
    std::vector<std::string> argv{"xdotool", "key", "--delay", "0"};
    argv.insert(argv.end(), kKeys, "x");
    const auto sent_from = std::chrono::steady_clock::now();
    const ToolResult sent = run_tool(argv, {{"DISPLAY", h.display().name()}}, 300s);
    const std::chrono::duration<double> sending = std::chrono::steady_clock::now() - sent_from;
    ASSERT_TRUE(sent.status && sent.status->success()) << sent.err;

    ASSERT_FALSE(h.exit_status()) << h.program_output();
    // The title screen in the red the story leaves it in, every cell as it should be.
    ASSERT_TRUE(game.expect(shows_map(title_screen(kRed))));

    // The next key acts: the highlight moves to " PLAY GAME ".
    const auto next_from = std::chrono::steady_clock::now();
    ASSERT_TRUE(game.press("Down", highlighted(2, " PLAY GAME ")));
    const std::chrono::duration<double> answering = std::chrono::steady_clock::now() - next_from;
    RecordProperty("flood_s", std::to_string(sending.count()));
    RecordProperty("next_key_s", std::to_string(answering.count()));
    std::cout << "[ measured ] " << kKeys << " keys sent in " << sending.count()
              << " s; the next key acted after " << answering.count() << " s\n";

    EXPECT_TRUE(h.close_ends_with_status_zero());
}

}  // namespace
}  // namespace newcomer::testing
