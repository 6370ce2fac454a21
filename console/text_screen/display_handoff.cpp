// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/text_screen/display_handoff.h"

#include <chrono>

#include "services/core/lifecycle.h"

namespace newcomer {

// Moves one atomic word between the two threads: the game thread turns 0 into 1 and idles until it
// reads 2, which the renderer side stores in answer.
bool DisplayHandoff::acquire(Lifecycle& life) {
    if (life.autodisplay() != 1 || !required()) return false;
    int expected = 0;
    lock_display_.compare_exchange_strong(expected, 1, std::memory_order_acq_rel);
    while (lock_display_.load(std::memory_order_acquire) != 2) {
        life.stop_point();
        life.idle(std::chrono::milliseconds(1));
    }
    return true;
}

bool DisplayHandoff::renderer_side() {
    int expected = 1;
    // A failed exchange leaves the word's real value in expected, telling free (0) from already
    // granted (2).
    if (lock_display_.compare_exchange_strong(expected, 2, std::memory_order_acq_rel)) {
        return false;
    }
    return expected == 0;
}

}  // namespace newcomer
