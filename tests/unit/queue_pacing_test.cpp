// SPDX-License-Identifier: GPL-2.0-or-later
// The Windows program's main loop, waiting on its message queue between passes, on a clock of
// the test's own: while the picture changes the passes come as in the desktop's window (a render
// pass and an event pass in turn, 16 ms apart), a message is read the moment it comes, and once
// nothing has happened for a second a pass comes every 48 ms and each renders.

#include "frontends/windows/queue_pacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

#include "console/window/key_routing.h"
#include "console/window/message_box_view.h"
#include "frontends/common/front_end.h"
#include "frontends/common/main_loop_pass.h"
#include "runtime/runtime.h"

namespace newcomer::testing {
namespace {

using std::chrono::milliseconds;
using Clock = PassPacing::Clock;

// The system's side: a clock that moves only when the loop waits, and messages at set times.
class FakeSystem {
  public:
    Clock::time_point now() const { return now_; }
    milliseconds elapsed() const { return std::chrono::duration_cast<milliseconds>(now_ - kStart); }
    // A message comes `after` the start.
    void message_at(milliseconds after) { messages_.push_back(kStart + after); }

    bool wait_for_message(milliseconds timeout) {
        EXPECT_GT(timeout.count(), 0);
        if (!messages_.empty() && messages_.front() <= now_ + timeout) {
            now_ = std::max(now_, messages_.front());
            messages_.pop_front();
            return true;
        }
        now_ += timeout;
        return false;
    }

    PassPacing::Waits waits() {
        return {[this] { return now(); }, [this](milliseconds t) { return wait_for_message(t); }};
    }

  private:
    static constexpr Clock::time_point kStart{milliseconds{100000}};
    Clock::time_point now_ = kStart;
    std::deque<Clock::time_point> messages_;
};

// The window's side: when each render pass and event pass came, by the fake clock.
class TimedFrontEnd final : public FrontEnd {
  public:
    TimedFrontEnd(EventSide rt, const FakeSystem& system) : rt_(rt), system_(system) {}

    std::uint32_t sdl_subsystems() const override { return 0; }
    std::optional<int> start() override { return std::nullopt; }
    KeyRouting& key_routing() override { return routing_; }
    bool show() override {
        shown.push_back(system_.elapsed().count());
        return picture_changes;
    }
    bool read() override {
        read_at.push_back(system_.elapsed().count());
        return !window_closed;
    }
    void end() override {}

    bool picture_changes = false;  // every render pass shows something new
    bool window_closed = false;    // the next event pass finds the window closed
    std::vector<long> shown;       // ms after the start
    std::vector<long> read_at;

  private:
    EventSide rt_;
    const FakeSystem& system_;
    MessageBoxView box_{rt_.life.box};
    KeyRouting routing_{rt_.keyboard, box_};
};

// The gaps between the times in `times` from index `from` on.
std::vector<long> gaps(const std::vector<long>& times, std::size_t from = 0) {
    std::vector<long> gaps;
    for (std::size_t i = from + 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

class QueuePace : public ::testing::Test {
  protected:
    // Runs passes until the fake clock is `until` after the start.
    void run_until(milliseconds until) {
        while (system.elapsed() < until)
            ASSERT_TRUE(pacing.pace(pass));
    }

    Runtime rt{[] { return 0u; }};
    FakeSystem system;
    TimedFrontEnd front_end{rt, system};
    MainLoopPass pass{rt, front_end};
    QueuePacing pacing{rt, system.waits()};
};

TEST_F(QueuePace, WhileThePictureChangesPassesComeInTurnEvery16Ms) {
    front_end.picture_changes = true;  // a blinking cursor, say
    run_until(milliseconds{3000});
    // The render passes, which step the cursor's and the blink's phases, as the desktop makes
    // them: one every 32 ms, an event pass between each two.
    ASSERT_GT(front_end.shown.size(), 90u);
    EXPECT_EQ(gaps(front_end.shown), std::vector<long>(front_end.shown.size() - 1, 32));
    EXPECT_EQ(gaps(front_end.read_at), std::vector<long>(front_end.read_at.size() - 1, 32));
    EXPECT_EQ(front_end.read_at.front() - front_end.shown.front(), 16);
}

TEST_F(QueuePace, OnceNothingHappensForASecondEachPassComes48MsApartAndRenders) {
    run_until(milliseconds{5000});
    // The first second at the quick pace, then every pass renders, 48 ms apart, and every other
    // one reads the window's events too.
    const auto slow = [](const std::vector<long>& times) {
        return static_cast<std::size_t>(
            std::find_if(times.begin(), times.end(), [](long at) { return at > 1100; }) -
            times.begin());
    };
    const std::size_t renders = slow(front_end.shown);
    const std::size_t reads = slow(front_end.read_at);
    ASSERT_LT(renders + 60, front_end.shown.size());
    EXPECT_EQ(gaps(front_end.shown, renders),
              std::vector<long>(front_end.shown.size() - renders - 1, 48));
    EXPECT_EQ(gaps(front_end.read_at, reads),
              std::vector<long>(front_end.read_at.size() - reads - 1, 96));
}

TEST_F(QueuePace, AMessageIsReadAtOnceAndBringsBackTheQuickPace) {
    // At the slow pace, between two passes (2976 and 3024 ms after the start).
    system.message_at(milliseconds{3011});
    run_until(milliseconds{4200});
    const auto read = std::find_if(front_end.read_at.begin(), front_end.read_at.end(),
                                   [](long at) { return at > 2976; });
    ASSERT_NE(read, front_end.read_at.end());
    EXPECT_EQ(*read, 3011) << "not read the moment it came";
    // The next pass renders within the quick pace, and the passes that follow are 16 ms apart
    // until a second has gone by without anything happening.
    const auto next_render = std::find_if(front_end.shown.begin(), front_end.shown.end(),
                                          [](long at) { return at > 3011; });
    ASSERT_NE(next_render, front_end.shown.end());
    EXPECT_LE(*next_render, 3011 + 16);
    const std::vector<long> after = gaps(front_end.shown, next_render - front_end.shown.begin());
    ASSERT_GT(after.size(), 20u);
    for (std::size_t i = 1; i < 20; ++i)
        EXPECT_EQ(after[i], 32) << i;
}

TEST_F(QueuePace, MessagesDuringTheQuickPaceAreEachReadAtOnce) {
    front_end.picture_changes = true;
    for (const long at : {101, 102, 140, 141, 500})
        system.message_at(milliseconds{at});
    run_until(milliseconds{600});
    for (const long at : {101, 102, 140, 141, 500}) {
        EXPECT_NE(std::find(front_end.read_at.begin(), front_end.read_at.end(), at),
                  front_end.read_at.end())
            << at;
    }
    // The render passes keep their turns: a message read out of turn adds no frame.
    EXPECT_EQ(gaps(front_end.shown), std::vector<long>(front_end.shown.size() - 1, 32));
}

TEST(QueuePacing, TheWindowClosedEndsTheLoopInTurnAndOutOfTurn) {
    for (const bool out_of_turn : {false, true}) {
        SCOPED_TRACE(out_of_turn ? "out of turn" : "in turn");
        Runtime rt{[] { return 0u; }};
        FakeSystem clock;
        TimedFrontEnd window(rt, clock);
        MainLoopPass passes(rt, window);
        QueuePacing loop(rt, clock.waits());
        window.window_closed = true;
        if (out_of_turn) clock.message_at(milliseconds{20});
        EXPECT_TRUE(loop.pace(passes));  // the first pass renders, 16 ms after the start
        EXPECT_FALSE(loop.pace(passes));
        ASSERT_EQ(window.read_at.size(), 1u);
        EXPECT_EQ(window.read_at.front(), out_of_turn ? 20 : 32);
    }
}

}  // namespace
}  // namespace newcomer::testing
