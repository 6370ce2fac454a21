// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/pass_pacing.h"

#include "frontends/common/main_loop_pass.h"

namespace newcomer {

// Waits out the interval, running an event pass whenever input cuts the wait short; returns false
// only when that pass does.
bool PassPacing::wait_for_next_pass(MainLoopPass& pass, const Waits& waits) {
    const auto started = waits.now();
    auto next_pass = started + interval(started);
    for (;;) {
        // Rounded up, so 0.3 ms left still waits 1 ms instead of ending early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_pass - waits.now());
        if (left.count() <= 0 || !waits.for_input(left)) return true;
        if (!pass.events()) return false;
        const auto now = waits.now();
        busy(now);
        next_pass = sooner(next_pass, now);
    }
}

}  // namespace newcomer
