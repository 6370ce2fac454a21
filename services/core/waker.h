// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Short waits that end early when something the waiter cares about happens.
//
// The program's waits are polls. A poll that finds nothing must not spin, so it sleeps a few
// milliseconds on a condition variable; whoever stores a key, raises the statement-check flag or
// requests the stop calls notify(), which ends every such sleep at once.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace newcomer {

class Waker {
  public:
    // The current generation; pass it to wait_since() to sleep until the next notify().
    std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

    // Sleeps until notify() is called after `seen` was read, or until the timeout passes.
    void wait_since(std::uint64_t seen, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, timeout,
                     [&] { return generation_.load(std::memory_order_acquire) != seen; });
    }

    void notify() {
        {
            std::lock_guard lock(mutex_);
            generation_.fetch_add(1, std::memory_order_acq_rel);
        }
        cv_.notify_all();
    }

  private:
    std::atomic<std::uint64_t> generation_{0};
    std::mutex mutex_;
    std::condition_variable cv_;
};

}  // namespace newcomer
