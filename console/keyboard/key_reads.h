// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game side of the keyboard: the two key reads and the PC memory access (DEF SEG, PEEK,
// POKE) through which the game empties the key buffer.
//
// Game thread only. The head of the key buffer is written here; its tail belongs to the event
// side (keyboard.h).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "services/core/lifecycle.h"
#include "services/core/low_memory.h"

namespace newcomer {

class KeyReads {
  public:
    // How long a read that finds the buffer empty waits for a key before it reports none, unless
    // the front end says otherwise. A stored key, a raised statement-check flag or a stop
    // request ends the wait at once, so this is only a backstop: one main-loop pass, so that a
    // game waiting for a key wakes no more often than the event thread (each wake-up costs more
    // processor time than the poll itself).
    static constexpr std::chrono::milliseconds kEmptyPollWait{16};

    KeyReads(Lifecycle& life, LowMemory& cmem,
             std::chrono::milliseconds empty_poll_wait = kEmptyPollWait)
        : life_(life), cmem_(cmem), empty_poll_wait_(empty_poll_wait) {}

    // The next key: empty, one character, or two characters (0, then the scan code). When the
    // buffer is empty it waits briefly for a key first, so a polling loop does not spin.
    std::string func_inkey();
    // Forgets every key typed so far, at once: only a key typed after this counts.
    void discard_typed_keys();
    // `count` characters from the keyboard; returns early, empty, when the program is stopped.
    std::string func_input(std::int64_t count);

    void sub_defseg(std::int64_t segment, bool passed);
    std::int32_t func_peek(std::int64_t offset);
    void sub_poke(std::int64_t offset, std::int64_t value);

    // Key reads that found the buffer empty; tests watch it to know the game waits for a key.
    std::atomic<std::uint64_t> empty_polls{0};
    // POKEs into video memory, where the text pages are (the game thread's alone): the text
    // screen does not see them, so whoever follows its writes (img_struct::row_writes) reads
    // every cell again when this count has grown.
    std::uint32_t video_pokes() const { return video_pokes_; }

  private:
    bool buffer_empty() const;
    std::size_t address_of(std::int64_t offset) const;

    Lifecycle& life_;
    LowMemory& cmem_;
    const std::chrono::milliseconds empty_poll_wait_;
    std::size_t defseg_ = 0x500;
    std::uint32_t video_pokes_ = 0;
};

}  // namespace newcomer
