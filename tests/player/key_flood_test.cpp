// Ten thousand keys sent as fast as xdotool can while the story reader waits for a key: the key
// buffer keeps 15 at a time and drops the rest, the story pages on to its end and the title
// screen comes back whole, the program stays alive, and the next key acts at once.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "tests/player/window_player.h"
#include "tests/support/player_harness.h"

namespace newcomer::testing {
namespace {

constexpr int kKeys = 10000;

::testing::AssertionResult shows_main_menu(const DecodedScreen& screen) {
    if (screen.unknown_cells() != 0)
        return ::testing::AssertionFailure() << "unreadable cells\n" << screen.describe();
    if (auto shown = screen.shows(4, 21, " READ STORY ", 0, 3); !shown) return shown;
    if (auto shown = screen.shows(5, 21, " PLAY GAME ", 4, 0); !shown) return shown;
    if (auto shown = screen.shows(6, 21, " QUIT ", 4, 0); !shown) return shown;
    return screen.shows(19, 3, "USE THE ARROW KEYS TO SELECT OPTION", 4, 0);
}

TEST(KeyFlood, TenThousandKeysLoseNothingButDroppedKeys) {
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    ASSERT_TRUE(h.wait_for_screen(shows_main_menu));
    ASSERT_TRUE(WindowPlayer(h).choose(1)) << "the story did not open";

    // Any key turns a page of the story; "x" means nothing to the main menu after it.
    std::vector<std::string> argv{"xdotool", "key", "--delay", "0"};
    argv.insert(argv.end(), kKeys, "x");
    const auto sent_from = std::chrono::steady_clock::now();
    const ToolResult sent = run_tool(argv, {{"DISPLAY", h.display().name()}}, 300s);
    const std::chrono::duration<double> sending = std::chrono::steady_clock::now() - sent_from;
    ASSERT_TRUE(sent.status && sent.status->success()) << sent.err;

    ASSERT_FALSE(h.exit_status()) << h.program_output();
    ASSERT_TRUE(h.wait_for_screen(shows_main_menu)) << "the story did not end in the main menu";
    ASSERT_TRUE(h.settled_window_picture()) << "the window did not settle after the flood";

    // The next key acts: the highlight moves to " PLAY GAME ".
    const auto next_from = std::chrono::steady_clock::now();
    ASSERT_TRUE(h.key_until("Down", [](const DecodedScreen& screen) {
        return screen.shows(5, 21, " PLAY GAME ", 0, 3);
    }));
    const std::chrono::duration<double> answering = std::chrono::steady_clock::now() - next_from;
    RecordProperty("flood_s", std::to_string(sending.count()));
    RecordProperty("next_key_s", std::to_string(answering.count()));
    std::cout << "[ measured ] " << kKeys << " keys sent in " << sending.count()
              << " s; the next key acted after " << answering.count() << " s\n";

    ASSERT_TRUE(h.request_close());
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();
}

}  // namespace
}  // namespace newcomer::testing
