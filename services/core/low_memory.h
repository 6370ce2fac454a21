// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The low-memory image: a zero-filled byte array imitating PC memory, addressed as
// segment * 16 + offset. Segment 0 holds the key buffer; segment 0xB800 the text pages.
//
// Both threads touch it (the event thread stores keys and reads the text cells to draw them; the
// game thread reads keys and writes cells), so every byte is an atomic accessed with relaxed
// order; where one side publishes data the other reads, the caller adds release/acquire.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace newcomer {

class LowMemory {
  public:
    // Room for every segment * 16 + offset with both up to 0xFFFF (the highest, 0x10FFEF, needs
    // 1,114,096 bytes), and three bytes more: the PC program's own size of the image, kept.
    static constexpr std::size_t kSize = 1114099;
    static constexpr std::size_t kVideo = 0xB8000;  // the text pages start here
    static constexpr std::size_t kVideoSize = 65536;

    LowMemory() : bytes_(std::make_unique<std::atomic<std::uint8_t>[]>(kSize)) {}

    std::uint8_t load(std::size_t at, std::memory_order order = std::memory_order_relaxed) const {
        return bytes_[at].load(order);
    }
    void store(std::size_t at, std::uint8_t value,
               std::memory_order order = std::memory_order_relaxed) {
        bytes_[at].store(value, order);
    }
    std::atomic<std::uint8_t>* data(std::size_t at = 0) { return &bytes_[at]; }
    const std::atomic<std::uint8_t>* data(std::size_t at = 0) const { return &bytes_[at]; }

  private:
    std::unique_ptr<std::atomic<std::uint8_t>[]> bytes_;
};

}  // namespace newcomer
