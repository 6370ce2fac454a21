// SPDX-License-Identifier: GPL-2.0-or-later
// A key tapped while the program is held up (a busy machine, a slow disk) reaches it whole: its
// press and its release are read in one pass. The tap moves the menu's highlight once, and the
// highlight stays there: well past the repeat delay, no key comes that nobody pressed. (The
// SDL 1.2 of newer distributions, sdl12-compat, repeats such a key until the next one; this
// test shows it in the run of the whole-program tests on sdl12-compat.)

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>

#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

// Longer than the program's repeat delay (500 ms) and many repeat intervals (30 ms) after it.
constexpr auto kWatch = std::chrono::milliseconds(1500);

// Sends the signal to the program and says whether it went.
bool signal_program(PlayerHarness& h, int signal) {
    return ::kill(h.program_pid(), signal) == 0;
}

TEST(KeyTap, ReadWholeInOnePassMovesTheHighlightOnce) {
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(h.settled_window_picture());

    // Held up, the program reads nothing; the press and the release wait for it together.
    ASSERT_TRUE(signal_program(h, SIGSTOP));
    h.key("Down");
    ASSERT_TRUE(signal_program(h, SIGCONT));
    ASSERT_TRUE(game.expect(highlighted(2, " PLAY GAME ")));
    const auto moved = h.settled_window_picture();
    ASSERT_TRUE(moved);

    // The picture stays as the one tap left it for the whole watch.
    const bool changed =
        poll_until([&] { return h.capture_window() != *moved; }, kWatch, Player::kPollInterval);
    if (changed) {
        const auto now = h.decode(h.capture_window());
        ADD_FAILURE() << "the picture changed again with no key pressed:\n"
                      << (now ? now->describe() : "no text screen");
    }

    EXPECT_TRUE(h.close_ends_with_status_zero());
}

}  // namespace
}  // namespace newcomer::testing
