// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The clock the game reads (seconds since midnight in 1/18.2 s steps).

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace newcomer {

class Lifecycle;

class Clock {
  public:
    // `ticks` is the millisecond tick counter (SDL's in the program, a controllable one in tests).
    explicit Clock(std::function<std::uint32_t()> ticks) : ticks_(std::move(ticks)) {}

    // Samples the clock base right at the change of a second of the system clock; this waits up
    // to one second. Runs once at start-up, before the game thread exists.
    void take_base();

    // Sets the clock base directly (tests).
    void set_base(std::uint32_t first_ticks, std::uint32_t start_ms_of_day) {
        first_ticks_ = first_ticks;
        start_ms_of_day_ = start_ms_of_day;
    }

    // Seconds since midnight. Without an accuracy: in steps of 1/18.2 s, rounded to single
    // precision. With one: in steps of `accuracy` seconds, in double precision; an accuracy of 0
    // or less raises error 5 and gives 0. Gives 0 while an error is pending.
    double func_timer(Lifecycle& life, std::optional<double> accuracy = std::nullopt) const;

    std::uint32_t first_ticks() const { return first_ticks_; }
    std::uint32_t start_ms_of_day() const { return start_ms_of_day_; }

  private:
    std::function<std::uint32_t()> ticks_;
    std::uint32_t first_ticks_ = 0;      // tick count when the base was taken
    std::uint32_t start_ms_of_day_ = 0;  // milliseconds from local midnight at that moment
};

}  // namespace newcomer
