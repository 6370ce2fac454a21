// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The wait state, published by the game thread and read by any other (the event thread, the
// page) at any time.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "narration/wait_state.h"

namespace newcomer {

class WaitBoard {
  public:
    // Game thread: changes the state in place, under the board's lock (its strings keep their
    // room), and counts the change.
    template <class Change>
    void publish(Change change) {
        {
            std::lock_guard lock(mutex_);
            change(state_);
        }
        // Release: a reader that sees the new count reads (under the lock) this state or a later
        // one.
        changes_.fetch_add(1, std::memory_order_release);
    }

    // Any thread: the state published last.
    WaitState read() const;
    // Any thread: counts the states published; a reader that sees it unchanged can skip read().
    std::uint64_t changes() const { return changes_.load(std::memory_order_acquire); }

  private:
    mutable std::mutex mutex_;
    WaitState state_;
    std::atomic<std::uint64_t> changes_{0};
};

}  // namespace newcomer
