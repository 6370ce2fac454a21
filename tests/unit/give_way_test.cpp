// SPDX-License-Identifier: GPL-2.0-or-later
// Waits that give way: with a GiveWay set, the game's waits run it in place of sleeping on a
// condition variable, and what it does (the event side's passes, on the same thread) ends them.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "services/core/clock.h"
#include "services/core/lifecycle.h"
#include "services/core/platform.h"

namespace newcomer {
namespace {

using namespace std::chrono_literals;

TEST(GiveWay, AWaitRunsItWithItsTimeoutAndAWakingNotifyEndsIt) {
    Lifecycle life;
    std::vector<std::chrono::milliseconds> timeouts;
    std::vector<bool> woken_before, woken_after;
    life.set_give_way([&](std::chrono::milliseconds timeout, const std::function<bool()>& woken) {
        timeouts.push_back(timeout);
        woken_before.push_back(woken());
        life.raise_statement_check();  // as an event pass storing a key would
        woken_after.push_back(woken());
    });
    life.idle(16ms);
    life.idle_since(life.waker.generation(), 10ms);
    EXPECT_EQ(timeouts, (std::vector<std::chrono::milliseconds>{16ms, 10ms}));
    EXPECT_EQ(woken_before, (std::vector<bool>{false, false}));
    EXPECT_EQ(woken_after, (std::vector<bool>{true, true}));
}

// One thread, as in a browser page: the report box is answered inside the report's own wait.
TEST(GiveWay, TheReportBoxIsAnsweredFromWithinItsWait) {
    for (const BoxAnswer answer : {BoxAnswer::yes, BoxAnswer::no}) {
        Lifecycle life;
        int waits = 0;
        life.set_give_way([&](std::chrono::milliseconds, const std::function<bool()>& woken) {
            ++waits;
            EXPECT_FALSE(woken());
            if (waits == 3) {
                ASSERT_TRUE(life.box.is_open());
                life.box.answer(answer);
                EXPECT_TRUE(woken());
            }
            // The shutdown's stop, requested once the program has asked to close.
            if (life.close_requested()) life.request_stop();
        });
        life.set_game_thread();
        life.error(ErrorNumber::file_not_found);
        bool ended = false;
        try {
            life.check(1);
        } catch (const GameThreadExit&) {
            ended = true;
        }
        EXPECT_GE(waits, 3);
        EXPECT_EQ(ended, answer == BoxAnswer::no);
        EXPECT_EQ(life.close_requested(), answer == BoxAnswer::no);
        EXPECT_EQ(life.error_pending(), answer == BoxAnswer::no);
    }
}

TEST(GiveWay, TheClockBaseWaitsThroughItForTheNextSecond) {
    Clock clock(platform::monotonic_ms);
    int waits = 0;
    const auto first = platform::calendar_seconds();
    ASSERT_TRUE(first);
    clock.take_base([&](std::chrono::milliseconds timeout, const std::function<bool()>& woken) {
        ++waits;
        EXPECT_EQ(timeout, 1ms);
        EXPECT_FALSE(woken());
        platform::sleep_ms(1);
    });
    EXPECT_GT(waits, 0);
    // The base is the second that began during the wait (or, on a machine slow enough to miss
    // it, the one after).
    const auto next = platform::local_seconds_of_day(*first + 1);
    const auto after = platform::local_seconds_of_day(*first + 2);
    ASSERT_TRUE(next && after);
    EXPECT_TRUE(clock.start_ms_of_day() == static_cast<std::uint32_t>(*next) * 1000u ||
                clock.start_ms_of_day() == static_cast<std::uint32_t>(*after) * 1000u)
        << clock.start_ms_of_day();
}

}  // namespace
}  // namespace newcomer
