// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/wait_board.h"

namespace newcomer {

void WaitBoard::publish(const WaitState& state) {
    {
        std::lock_guard lock(mutex_);
        state_ = state;  // in place: the strings keep their room
    }
    // Release: a reader that sees the new count reads (under the lock) this state or a later one.
    changes_.fetch_add(1, std::memory_order_release);
}

WaitState WaitBoard::read() const {
    std::lock_guard lock(mutex_);
    return state_;
}

}  // namespace newcomer
