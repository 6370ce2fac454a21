// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the key buffer lives in segment 0 of the low-memory image, as on the PC: a ring of 16
// two-byte entries (character byte, scan byte) between a head and a tail byte that hold offsets
// from 0x400. The event side moves the tail, the game side the head; the buffer is empty when
// they are equal and holds at most 15 keys.

#include <cstddef>
#include <cstdint>

namespace newcomer::key_buffer {

inline constexpr std::size_t kBase = 0x400;        // head, tail and slots count from here
inline constexpr std::size_t kHead = 0x41A;        // offset of the oldest entry
inline constexpr std::size_t kTail = 0x41C;        // offset of the next free slot
inline constexpr std::uint8_t kFirstSlot = 30;     // 0x41E
inline constexpr std::uint8_t kPastLastSlot = 62;  // one past 0x43C, where the ring wraps

// The slot after `slot`. The bytes are the game's to poke, so the step stays within a byte
// whatever value they hold.
constexpr std::uint8_t next_slot(std::uint8_t slot) {
    const auto next = static_cast<std::uint8_t>(slot + 2);
    return next == kPastLastSlot ? kFirstSlot : next;
}

}  // namespace newcomer::key_buffer
