// SPDX-License-Identifier: GPL-2.0-or-later
// How long the program takes to show its title screen, measured in its window from the start of
// the process. Recorded as a test property and printed ("[ measured ]"); tools/benchmarks.sh
// collects it. The check is only a generous bound that a fault would break.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <string>

#include "tests/support/game_screens.h"
#include "tests/support/player_harness.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Start-up waits for the clock's seconds to change before anything else, so the title screen
// comes up to a second after the program's own work. The window is looked at as often as the
// server answers, from the moment the process has started.
TEST(StartTime, TitleScreenFollowsTheStart) {
    PlayerHarness h;
    const auto started = Clock::now();  // the process has just been started
    ASSERT_TRUE(h.wait_for_window());
    const ScreenCheck at_title_screen = shows_map(title_screen(kLightGrey));
    const bool shown = poll_until(
        [&] {
            try {
                const auto screen = h.decode(h.capture_window());
                return screen && at_title_screen(*screen);
            } catch (const std::exception&) {
                return false;  // the window is still being set up
            }
        },
        30s, 0ms);
    ASSERT_TRUE(shown) << "no title screen\n" << h.program_output();
    const std::chrono::duration<double, std::milli> title = Clock::now() - started;
    RecordProperty("title_ms", std::to_string(title.count()));
    std::cout << "[ measured ] title screen " << title.count() << " ms after the start\n";
    EXPECT_LT(title.count(), 10000.0) << "far longer than the one-second clock alignment";

    EXPECT_TRUE(h.close_ends_with_status_zero());
}

}  // namespace
}  // namespace newcomer::testing
