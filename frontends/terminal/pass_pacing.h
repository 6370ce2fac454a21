// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How often the terminal's main loop makes a pass.
//
// While something happens (a key came, the page changed or a tune plays, within the last
// second) a pass comes every 16 ms, as in the window, so the game's pictures follow each other
// at its own pace. Once nothing has happened for a second, as at a menu waiting for a key, a
// pass comes every 48 ms: the program then wakes a third as often. A key is read the moment it
// comes whatever the pace (the loop waits on the terminal's input), and brings back the quick
// pace at once, so the game's reply is drawn within 16 ms of the key.

#include <algorithm>
#include <chrono>

namespace newcomer {

class PassPacing {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds kBusyInterval{16};
    static constexpr std::chrono::milliseconds kIdleInterval{48};
    static constexpr std::chrono::milliseconds kQuietAfter{1000};

    explicit PassPacing(Clock::time_point start) : last_busy_(start) {}

    // Something happened at `now`.
    void busy(Clock::time_point now) { last_busy_ = std::max(last_busy_, now); }

    // The time between the pass that starts at `now` and the next one.
    std::chrono::milliseconds interval(Clock::time_point now) const {
        return now - last_busy_ < kQuietAfter ? kBusyInterval : kIdleInterval;
    }

    // When the next pass comes, given the one planned, once something happened at `now`.
    static Clock::time_point sooner(Clock::time_point planned, Clock::time_point now) {
        return std::min(planned, now + kBusyInterval);
    }

  private:
    Clock::time_point last_busy_;
};

}  // namespace newcomer
