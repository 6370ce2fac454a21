// SPDX-License-Identifier: GPL-2.0-or-later
// The game seeds its generator from the clock when it starts, with the seconds since midnight
// in steps of 1/18.2 s, so that every run fights other blows. The blows are read back from the
// strength entry: with the shield alone every blow costs the player exactly its value.

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "services/core/lifecycle.h"
#include "services/core/random.h"
#include "tests/support/game_screens.h"
#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

constexpr double kClockSteps = 18.2;  // clock readings per second
constexpr int kSeedCuts = 3;          // three cuts of the glass case: strength 18
constexpr int kMostExchanges = 6;
constexpr std::size_t kStandingOptions = 4;  // the menu while the opponent stands

// The local time of day now, in seconds.
double seconds_of_day() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

// The blows of the first exchanges after the generator was seeded with `clock`, with the
// shield alone: each exchange draws twice and the second draw decides the blow.
std::vector<int> blows_after_seeding(float clock, std::size_t count) {
    Lifecycle life;
    Rng rng;
    rng.sub_randomize(life, clock);
    std::vector<int> blows;
    while (blows.size() < count) {
        rng.func_rnd(life);
        blows.push_back(static_cast<int>(std::floor(6.0 * rng.func_rnd(life))));
    }
    return blows;
}

std::string listed_numbers(const std::vector<int>& values) {
    std::ostringstream out;
    for (const int v : values)
        out << v << " ";
    return out.str();
}

TEST(ClockSeed, TheFightsFollowTheGeneratorSeededWithTheTimeOfDay) {
    const double started = seconds_of_day();
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    // The game seeds before it draws the title screen.
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    const double seeded_by = seconds_of_day();
    if (seeded_by < started) GTEST_SKIP() << "the run straddles midnight";

    Walkthrough walk(game);
    ASSERT_TRUE(walk.start_game());
    ASSERT_TRUE(walk.take_shield(kSeedCuts));
    ASSERT_TRUE(walk.reach_first_opponent());
    int strength = 12 + 2 * kSeedCuts;
    ASSERT_TRUE(game.expect(strength_shows(strength)));
    std::vector<int> blows;
    for (int exchange = 0; exchange < kMostExchanges; ++exchange) {
        int after = 0;
        bool lost = false;
        ASSERT_TRUE(walk.fight_once(Walkthrough::Opponent::first, after, lost));
        blows.push_back(strength - after);
        strength = after;
        if (lost) break;
        // Blows adding up to exactly 18 leave the player standing at 0 and the opponent beaten
        // (its 17 fallen below 0): the menu then no longer offers " FIGHT ".
        const auto shown = game.screen();
        ASSERT_TRUE(shown) << "the window shows no text screen";
        if (listed_options(*shown).size() != kStandingOptions) break;
    }
    // Three blows cost at most 15 of the 18: at least four are seen.
    ASSERT_GE(blows.size(), 4u);

    // The clock the game read lies between the start of the program (its clock base waits for
    // the next whole second) and the title screen.
    std::optional<double> match;
    const auto first_step = static_cast<long>(std::floor((std::floor(started) - 1) * kClockSteps));
    const auto last_step = static_cast<long>(std::ceil((seeded_by + 1) * kClockSteps));
    for (long step = first_step; step <= last_step; ++step) {
        const float clock = static_cast<float>(static_cast<double>(step) / kClockSteps);
        if (blows_after_seeding(clock, blows.size()) == blows) match = clock;
    }
    std::cout << "[ blows    ] " << listed_numbers(blows) << "\n";
    EXPECT_TRUE(match) << "no clock reading from " << started << " s to " << seeded_by
                       << " s past midnight gives the blows " << listed_numbers(blows);
}

}  // namespace
}  // namespace newcomer::testing
