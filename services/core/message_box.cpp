// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/core/message_box.h"

#include <chrono>
#include <utility>

namespace newcomer {

// Passes one question from the game thread to whoever answers it, with the request, answer and
// serial number guarded by one mutex. ask() posts the request and waits in short slices until an
// answer or the stop flag appears, then empties the slot for the next question.
std::optional<BoxAnswer> MessageBoxSlot::ask(BoxRequest request, const std::atomic<bool>& stop) {
    std::unique_lock lock(mutex_);
    request_ = std::move(request);
    answer_.reset();
    ++serial_;
    open_.store(true, std::memory_order_release);
    while (!answer_ && !stop.load(std::memory_order_acquire)) {
        if (wait_observer_ != nullptr) {
            // The observer may read the box (current()): the lock is not held there.
            lock.unlock();
            wait_observer_->game_waits(GameWait::report_box);
            lock.lock();
            // An answer or a stop may have arrived while the lock was free; without this test the
            // loop would sleep first.
            if (answer_ || stop.load(std::memory_order_acquire)) break;
        }
        if (give_way_) {
            // The answer comes from the same thread, inside the wait: the lock is not held there.
            lock.unlock();
            give_way_(std::chrono::milliseconds(50), [&] {
                std::lock_guard answered(mutex_);
                return answer_.has_value() || stop.load(std::memory_order_acquire);
            });
            lock.lock();
            continue;
        }
        cv_.wait_for(lock, std::chrono::milliseconds(50));
    }
    std::optional<BoxAnswer> result = answer_;
    request_.reset();
    answer_.reset();
    open_.store(false, std::memory_order_release);
    return result;
}

std::optional<BoxRequest> MessageBoxSlot::current() const {
    std::lock_guard lock(mutex_);
    return request_;
}

std::uint64_t MessageBoxSlot::serial() const {
    std::lock_guard lock(mutex_);
    return serial_;
}

void MessageBoxSlot::answer(BoxAnswer answer) {
    {
        std::lock_guard lock(mutex_);
        // The first answer wins, and one that comes after ask() has emptied the slot is dropped.
        if (!request_ || answer_) return;
        answer_ = answer;
    }
    cv_.notify_all();
}

void MessageBoxSlot::interrupt() {
    { std::lock_guard lock(mutex_); }
    cv_.notify_all();
}

}  // namespace newcomer
