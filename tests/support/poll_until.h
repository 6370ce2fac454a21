// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Waiting for what another thread or process does: look, and look again a moment later, until
// it holds or a generous time has passed. The one way the tests wait; never a fixed sleep.

#include <chrono>
#include <thread>

namespace newcomer::testing {

// Calls `condition` until it returns true, `interval` apart; false when `timeout` has passed
// without. After a wait that ends past the deadline the condition is asked once more, so a look
// that a busy machine has delayed still counts.
template <typename Condition>
bool poll_until(Condition&& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10),
                std::chrono::milliseconds interval = std::chrono::milliseconds(1)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(interval);
    }
}

}  // namespace newcomer::testing
