// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/keyboard/key_reads.h"

#include "console/keyboard/key_buffer.h"

namespace newcomer {
namespace {

// DEF SEG, PEEK and POKE accept segments and offsets from -65536 to 65535.
bool in_address_range(std::int64_t value) {
    return value >= -65536 && value <= 65535;
}

}  // namespace

bool KeyReads::buffer_empty() const {
    // Acquire pairs with the event side's release of the tail: the entry's bytes are there.
    return cmem_.load(key_buffer::kHead, std::memory_order_relaxed) ==
           cmem_.load(key_buffer::kTail, std::memory_order_acquire);
}

std::string KeyReads::func_inkey() {
    if (life_.error_pending()) return {};
    const std::uint64_t seen = life_.waker.generation();
    if (buffer_empty()) {
        empty_polls.fetch_add(1, std::memory_order_relaxed);
        life_.waiting(GameWait::key);
        // The game polls keys in a tight loop; this wait keeps that loop off the processor.
        life_.idle_since(seen, empty_poll_wait_);
        if (buffer_empty()) return {};
    }
    const std::uint8_t head = cmem_.load(key_buffer::kHead, std::memory_order_relaxed);
    const std::uint8_t character = cmem_.load(key_buffer::kBase + head);
    const std::uint8_t scan = cmem_.load(key_buffer::kBase + head + 1);
    // Release: both bytes are read before the event side may reuse the slot.
    cmem_.store(key_buffer::kHead, key_buffer::next_slot(head), std::memory_order_release);
    if (character != 0) return std::string(1, static_cast<char>(character));
    return std::string{'\0', static_cast<char>(scan)};
}

void KeyReads::discard_typed_keys() {
    // The head moved onto the tail, as the game's own menus empty the buffer. Acquire and
    // release as in func_inkey: the event side may reuse every slot before the tail read here.
    const std::uint8_t tail = cmem_.load(key_buffer::kTail, std::memory_order_acquire);
    cmem_.store(key_buffer::kHead, tail, std::memory_order_release);
}

std::string KeyReads::func_input(std::int64_t count) {
    if (life_.error_pending()) return {};
    if (count < 0) {
        life_.error(ErrorNumber::bad_file_name_or_number);
        return {};
    }
    std::string typed;
    while (static_cast<std::int64_t>(typed.size()) < count) {
        // func_inkey itself waits for a key when there is none, so this loop does not spin.
        const std::string key = func_inkey();
        if (!key.empty()) typed += key.front();  // an extended key gives its 0 byte only
        if (life_.stopping()) return {};
        if (life_.error_pending()) return {};
    }
    return typed;
}

void KeyReads::sub_defseg(std::int64_t segment, bool passed) {
    if (life_.error_pending()) return;
    if (!passed) {
        defseg_ = 0x500;
        return;
    }
    if (!in_address_range(segment)) {
        life_.error(ErrorNumber::overflow);
        return;
    }
    defseg_ = static_cast<std::size_t>(segment & 0xFFFF) * 16;
}

std::size_t KeyReads::address_of(std::int64_t offset) const {
    return defseg_ + static_cast<std::size_t>(offset & 0xFFFF);
}

// PEEK and POKE may read the key buffer's tail and move its head (the game empties the buffer
// that way), so they take the same acquire and release order as the key reads.
std::int32_t KeyReads::func_peek(std::int64_t offset) {
    if (!in_address_range(offset)) {
        life_.error(ErrorNumber::overflow);
        return 0;
    }
    return cmem_.load(address_of(offset), std::memory_order_acquire);
}

void KeyReads::sub_poke(std::int64_t offset, std::int64_t value) {
    if (life_.error_pending()) return;
    if (!in_address_range(offset)) {
        life_.error(ErrorNumber::overflow);
        return;
    }
    const std::size_t address = address_of(offset);
    cmem_.store(address, static_cast<std::uint8_t>(value & 0xFF), std::memory_order_release);
    if (address >= LowMemory::kVideo && address < LowMemory::kVideo + LowMemory::kVideoSize)
        ++video_pokes_;
}

}  // namespace newcomer
