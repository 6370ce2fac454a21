// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The tone queue: the ring of sound handles through which every sound reaches the speaker, one
// after another. The game thread appends; the main loop's queue step starts each sound once the
// one before it has finished.
//
// Single producer (game thread), single consumer (event thread): the producer writes an entry
// and then publishes it by moving sndqueue_next (release); the consumer reads sndqueue_next
// (acquire) before it reads the entries. The foreground hold (sndqueue_wait and bit 1 of
// suspend_program) is set and released as one step under a small lock, so a release can never
// cancel a hold set for a later marker.

#include <array>
#include <atomic>
#include <mutex>

#include "services/core/lifecycle.h"
#include "sound/queued_sounds.h"

namespace newcomer {

class ToneQueue {
  public:
    static constexpr int kEntries = 10000;

    explicit ToneQueue(Lifecycle& life) : life_(life) {}

    // --- Game thread -------------------------------------------------------------------------
    // The entry the next append takes.
    int next_entry() const { return sndqueue_next_.load(std::memory_order_relaxed); }
    void append(int handle);
    // Holds the game at its next statement check until the sound appended next has started.
    void hold_until_next_starts();

    // --- Event thread ------------------------------------------------------------------------
    // Once per main-loop pass: starts the next sound when the previous one has finished, and
    // releases a waiting game when the sound it waits for starts.
    void step(QueuedSounds& sounds);

    // --- Either thread, for tests ----------------------------------------------------------
    int first() const { return sndqueue_first_.load(std::memory_order_acquire); }
    int next() const { return sndqueue_next_.load(std::memory_order_acquire); }
    int wait_entry() const { return sndqueue_wait_.load(std::memory_order_acquire); }
    int handle_at(int entry) const { return sndqueue_[entry].load(std::memory_order_relaxed); }

  private:
    static int after(int entry) { return entry == kEntries - 1 ? 0 : entry + 1; }
    static int before(int entry) { return entry == 0 ? kEntries - 1 : entry - 1; }
    void release_hold_at(int entry);

    Lifecycle& life_;
    // Entries are atomics only so that no access is a data race even in theory; the release and
    // acquire on sndqueue_next order them.
    std::array<std::atomic<int>, kEntries> sndqueue_{};
    std::atomic<int> sndqueue_first_{0};
    std::atomic<int> sndqueue_next_{0};
    std::atomic<int> sndqueue_wait_{-1};
    bool sndqueue_played_ = false;  // event thread only
    std::mutex hold_mutex_;
};

}  // namespace newcomer
