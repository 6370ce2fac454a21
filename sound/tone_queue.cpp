// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/tone_queue.h"

namespace newcomer {

void ToneQueue::append(int handle) {
    // No overflow check: every queued sound holds one of the 256 sound slots until it has
    // played, so far fewer than 10,000 entries are ever waiting.
    const int entry = sndqueue_next_.load(std::memory_order_relaxed);
    sndqueue_[entry].store(handle, std::memory_order_relaxed);
    sndqueue_next_.store(after(entry), std::memory_order_release);
}

void ToneQueue::hold_until_next_starts() {
    std::lock_guard lock(hold_mutex_);
    sndqueue_wait_.store(next_entry(), std::memory_order_relaxed);
    life_.set_suspend(kSuspendMusic);
}

void ToneQueue::release_hold_at(int entry) {
    std::lock_guard lock(hold_mutex_);
    if (sndqueue_wait_.load(std::memory_order_relaxed) != entry) return;
    sndqueue_wait_.store(-1, std::memory_order_relaxed);
    life_.clear_suspend(kSuspendMusic);
}

void ToneQueue::step(QueuedSounds& sounds) {
    const int entry = sndqueue_first_.load(std::memory_order_relaxed);
    if (entry == sndqueue_next_.load(std::memory_order_acquire)) return;
    if (sndqueue_played_) {
        const int previous = sndqueue_[before(entry)].load(std::memory_order_relaxed);
        if (sounds.func__sndplaying(previous)) return;
        sounds.sub__sndclose(previous);
    }
    sndqueue_played_ = true;
    release_hold_at(entry);
    sounds.sub__sndplay(sndqueue_[entry].load(std::memory_order_relaxed));
    sndqueue_first_.store(after(entry), std::memory_order_release);
}

}  // namespace newcomer
