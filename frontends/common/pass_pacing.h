// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How often a main loop that waits on its input makes a pass (the terminal's, the Windows
// program's).
//
// While something happens (a key came, the picture changed or a tune plays, within the last
// second) a pass comes every 16 ms, as in the window, so the game's pictures follow each other
// at its own pace. Once nothing has happened for a second, as at a menu waiting for a key, a
// pass comes every 48 ms: the program then wakes a third as often. A key is read the moment it
// comes whatever the pace (the loop waits on its input), and brings back the quick pace at
// once.

#include <algorithm>
#include <chrono>
#include <functional>

namespace newcomer {

class MainLoopPass;

class PassPacing {
  public:
    using Clock = std::chrono::steady_clock;

    // What the loop waits with: the clock, and the wait for the front end's input.
    struct Waits {
        std::function<Clock::time_point()> now = Clock::now;
        // Waits up to `timeout` for input; true as soon as some came.
        std::function<bool(std::chrono::milliseconds timeout)> for_input;
    };

    static constexpr std::chrono::milliseconds kBusyInterval{16};
    static constexpr std::chrono::milliseconds kIdleInterval{48};
    static constexpr std::chrono::milliseconds kQuietAfter{1000};

    explicit PassPacing(Clock::time_point start) : last_busy_(start) {}

    // Something happened at `now`.
    void busy(Clock::time_point now) { last_busy_ = std::max(last_busy_, now); }

    // Whether nothing has happened for a while at `now`: the slow pace.
    bool quiet(Clock::time_point now) const { return now - last_busy_ >= kQuietAfter; }

    // The time between the pass that starts at `now` and the next one.
    std::chrono::milliseconds interval(Clock::time_point now) const {
        return quiet(now) ? kIdleInterval : kBusyInterval;
    }

    // When the next pass comes, given the one planned, once something happened at `now`.
    static Clock::time_point sooner(Clock::time_point planned, Clock::time_point now) {
        return std::min(planned, now + kBusyInterval);
    }

    // Waits until the next pass is due, an interval from now: the input is read the moment it
    // comes, in an event pass out of turn (`pass.events()`), which counts as something happening
    // and brings the next pass within the quick pace. False once an event pass says the program
    // is to end.
    bool wait_for_next_pass(MainLoopPass& pass, const Waits& waits);

  private:
    Clock::time_point last_busy_;
};

}  // namespace newcomer
