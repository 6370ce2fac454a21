// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sightings the game thread hands to the narration's own thread (or to whoever tells them
// when asked): a ring of slots, one writer (the game thread) and one reader, without a lock. Each
// slot keeps its room, so that once the ring has filled a few times the game thread allocates
// nothing.

#include <array>
#include <atomic>
#include <cstdint>

#include "narration/sighting.h"

namespace newcomer {

class SightingQueue {
  public:
    static constexpr std::uint32_t kSlots = 32;

    // Writer: the slot to fill next, or nullptr when every slot still waits to be read. The
    // reader's head is read again only when the ring looks full by the head last read (a line
    // of memory the reader writes, which the writer would otherwise fetch at every sighting).
    Sighting* to_fill() {
        const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - seen_head_ == kSlots) {
            // Acquire: the reader is done with the slots it gave back.
            seen_head_ = head_.load(std::memory_order_acquire);
            if (tail - seen_head_ == kSlots) return nullptr;
        }
        return &slots_[tail % kSlots];
    }
    // Writer: hands the slot of to_fill() over; returns how many slots now wait to be read (the
    // reader's head read again only when, by the head last read, half the ring would wait).
    std::uint32_t filled() {
        const std::uint32_t tail = tail_.load(std::memory_order_relaxed) + 1;
        // The reader that sees the new tail sees the slot filled (release); sequentially
        // consistent as well, for a writer that then asks whether the reader rests (see
        // seen_empty()).
        tail_.store(tail, std::memory_order_seq_cst);
        if (tail - seen_head_ >= kSlots / 2) seen_head_ = head_.load(std::memory_order_acquire);
        return tail - seen_head_;
    }

    // Writer: whether a filled slot still waits to be read.
    bool waiting() {
        const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == seen_head_) return false;
        seen_head_ = head_.load(std::memory_order_acquire);
        return tail != seen_head_;
    }

    // Reader: the oldest slot waiting to be read, or nullptr.
    const Sighting* to_read() const {
        const std::uint32_t head = head_.load(std::memory_order_relaxed);
        if (tail_.load(std::memory_order_acquire) == head) return nullptr;
        return &slots_[head % kSlots];
    }
    // Reader: whether nothing waits, in the single order of sequentially consistent operations:
    // a reader that says it rests (a sequentially consistent store) and then sees the queue
    // empty here is seen resting by a writer that fills a slot after this.
    bool seen_empty() const {
        return tail_.load(std::memory_order_seq_cst) == head_.load(std::memory_order_relaxed);
    }
    // Reader: gives the slot of to_read() back.
    void read() {
        head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }

  private:
    std::array<Sighting, kSlots> slots_;
    // Apart from each other, so that the writer's and the reader's stores do not share a line.
    alignas(64) std::atomic<std::uint32_t> head_{0};  // the next slot to read
    alignas(64) std::atomic<std::uint32_t> tail_{0};  // the next slot to fill
    std::uint32_t seen_head_ = 0;                     // the writer's: head_ as it last read it
};

}  // namespace newcomer
