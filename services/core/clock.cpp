// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/core/clock.h"

#include <cmath>

#include "services/core/lifecycle.h"
#include "services/core/platform.h"

namespace newcomer {

// Gives the seconds since local midnight, counted from a base that pairs a tick reading with the
// time of day. func_timer() adds the elapsed ticks, so take_base() has to run first. Taking the
// base can block for up to about a second.
void Clock::take_base() {
    std::optional<std::int64_t> now = platform::calendar_seconds();
    if (now) {
        // Wait for the next second to begin, so that the base sits on a second boundary.
        const std::int64_t first = *now;
        while (now && *now == first) {
            platform::sleep_ms(1);
            now = platform::calendar_seconds();
        }
    }
    first_ticks_ = ticks_();
    const std::optional<std::int32_t> seconds = platform::local_seconds_of_day(now ? *now : 0);
    start_ms_of_day_ = seconds ? static_cast<std::uint32_t>(*seconds) * 1000u : 0u;
}

double Clock::func_timer(Lifecycle& life, std::optional<double> accuracy) const {
    if (life.error_pending()) return 0;
    // Unsigned subtraction survives a counter wrap, and the remainder restarts at midnight:
    // 86399000 + 1500 gives 500 ms.
    const std::uint32_t ms = (ticks_() - first_ticks_ + start_ms_of_day_) % 86400000u;
    double seconds = ms / 1000.0;
    double per_second = 18.2;
    if (accuracy) {
        if (*accuracy <= 0) {
            life.error(ErrorNumber::illegal_function_call);
            return 0;
        }
        per_second = 1.0 / *accuracy;
    }
    // Snaps to the step grid: at 18.2 per second, 1.0 becomes 18 / 18.2, about 0.989.
    seconds = std::nearbyint(seconds * per_second) / per_second;  // ties to even
    if (!accuracy) return static_cast<float>(seconds);
    return seconds;
}

}  // namespace newcomer
