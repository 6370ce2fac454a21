// SPDX-License-Identifier: GPL-2.0-or-later
// How soon the window shows the game's answer to a key: the main menu's highlight moved by an
// arrow key, from the key's press (through the server's test extension) to the first picture
// that differs, the window looked at as often as the server answers. Keys pressed as soon as
// the menu waits, and keys pressed after the menu has waited a while (where a main loop that
// slows down once nothing happens has slowed down). Printed ("[ measured ]") and recorded as test
// properties; tools/benchmarks.sh and tools/windows-benchmarks.sh collect them. The test checks
// only that each key moves the highlight; how soon is a figure, not a verdict.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/game_screens.h"
#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kMovesEach = 6;
// Longer than a second without anything happening.
constexpr auto kRest = std::chrono::milliseconds(1500);

struct Delays {
    std::vector<double> ms;
    double median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 != 0 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    double max() const { return *std::max_element(ms.begin(), ms.end()); }
};

TEST(KeyResponse, TheHighlightMovesSoonAfterTheArrowKey) {
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    const struct {
        const char* key;
        int option;
        const char* text;
    } moves[] = {{"Down", 2, " PLAY GAME "}, {"Up", 1, " READ STORY "}};

    Delays at_once;
    Delays after_rest;
    for (int round = 0; round < 2 * kMovesEach; ++round) {
        const auto& move = moves[round % 2];
        const bool rested = round >= kMovesEach;
        // The menu waits for the key once its picture has settled.
        const auto before = h.settled_window_picture();
        ASSERT_TRUE(before);
        // Rested: the menu left waiting, its picture unchanged, for a while first.
        if (rested) {
            ASSERT_FALSE(poll_until([&] { return h.capture_window() != *before; }, kRest,
                                    Player::kPollInterval))
                << "the picture changed with no key pressed";
        }
        const auto pressed = Clock::now();
        h.key(move.key);
        const bool changed = poll_until(
            [&] {
                try {
                    return h.capture_window() != *before;
                } catch (const std::exception&) {
                    return false;  // the window is being redrawn
                }
            },
            10s, 0ms);
        ASSERT_TRUE(changed) << move.key << " changed nothing\n" << h.program_output();
        (rested ? after_rest : at_once).ms.push_back(Milliseconds(Clock::now() - pressed).count());
        ASSERT_TRUE(game.expect(highlighted(move.option, move.text)));
    }

    RecordProperty("key_to_picture_median_ms", std::to_string(at_once.median()));
    RecordProperty("key_to_picture_after_rest_median_ms", std::to_string(after_rest.median()));
    std::cout << "[ measured ] key to picture: median " << at_once.median() << " ms, max "
              << at_once.max() << " ms; after " << kRest.count() << " ms at rest: median "
              << after_rest.median() << " ms, max " << after_rest.max() << " ms (" << kMovesEach
              << " moves each)\n";
    EXPECT_TRUE(h.close_ends_with_status_zero());
}

}  // namespace
}  // namespace newcomer::testing
