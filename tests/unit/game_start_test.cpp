// SPDX-License-Identifier: GPL-2.0-or-later
// The one path by which every front end starts the game (frontends/common/game_start.h): the
// game's first step replaces the text pages, which a renderer may be reading, so whenever the
// game runs, the hand-off that guards them must already be required, however early its thread
// starts; and with one thread, every wait of the game gives way to the main loop.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include "frontends/common/game_start.h"
#include "runtime/runtime.h"
#include "tests/support/poll_until.h"

namespace newcomer {
namespace {

using namespace std::chrono_literals;
using testing::poll_until;

// A runtime as the start-up leaves it before the game starts: the key buffer empty, text
// mode 0. A renderer would now be about to read the pages.
class GameStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt.start_screen();
        pages_at_start = rt.screen.screen_generation();
    }

    bool pages_replaced() const { return rt.screen.screen_generation() != pages_at_start; }

    std::atomic<std::uint32_t> ticks{0};
    // A key poll that finds no key sleeps 500 ms, as on one thread (the page's).
    static constexpr std::chrono::milliseconds kEmptyKeyPoll{500};
    Runtime rt{[this] { return ticks.load(std::memory_order_relaxed); }, kEmptyKeyPoll};
    std::uint32_t pages_at_start = 0;
};

// The game thread at its earliest: the spawn does not return before the new thread has run as
// far as it can, up to its first replacement of the pages. It must ask for the hand-off there
// and wait, not replace the pages under the renderer.
TEST_F(GameStartTest, TheGameThreadAsksForTheHandOffHoweverEarlyItRuns) {
    GameStart start(rt);
    std::thread game;
    bool asked = false;
    bool replaced_without = false;
    const bool started = start.on_own_thread([&](int (*entry)(void*), void* data) {
        game = std::thread([entry, data] { entry(data); });
        EXPECT_TRUE(poll_until([&] { return rt.handoff.requested() || pages_replaced(); }));
        asked = rt.handoff.requested();
        replaced_without = pages_replaced();
        return true;
    });
    ASSERT_TRUE(started);
    EXPECT_TRUE(asked) << "the game thread did not ask for the display hand-off";
    EXPECT_FALSE(replaced_without) << "the game thread replaced the pages without the hand-off";

    // The shutdown: the game thread waiting for the grant ends when the stop is requested.
    rt.life.request_stop();
    game.join();
}

// One thread: the game runs on the calling thread, and each of its waits runs the give-way,
// which here plays the renderer's part (grants the hand-off) and records the wait.
TEST_F(GameStartTest, OnOneThreadEveryWaitGivesWayFirstTheHandOff) {
    struct Wait {
        std::chrono::milliseconds timeout;
        bool hand_off_requested;
        bool pages_replaced;
    };
    std::vector<Wait> waits;
    const GiveWay give_way = [&](std::chrono::milliseconds timeout, const std::function<bool()>&) {
        waits.push_back({timeout, rt.handoff.requested(), pages_replaced()});
        rt.handoff.renderer_side();  // a frame: grants the hand-off when it is asked for
        // The game waits for a key in its main menu: enough, the program is closed.
        if (timeout == kEmptyKeyPoll) rt.life.request_stop();
    };
    GameStart start(rt, give_way);
    start.here();  // returns once the game has ended

    ASSERT_FALSE(waits.empty());
    EXPECT_TRUE(waits.front().hand_off_requested);
    EXPECT_FALSE(waits.front().pages_replaced);
    EXPECT_EQ(waits.back().timeout, kEmptyKeyPoll) << "the game did not reach its main menu";
    EXPECT_TRUE(pages_replaced());
}

}  // namespace
}  // namespace newcomer
