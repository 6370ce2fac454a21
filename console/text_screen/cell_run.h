// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Moves and fills of runs of cell bytes. The renderer reads the cells while the game writes them,
// so every byte is an atomic; relaxed order suffices, since a frame that catches a change half
// done is completed by the next frame.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace newcomer {

// Copies `count` bytes from `from` to `to`, front to back; correct for overlapping runs where
// `to` lies before `from` (scrolling up).
inline void move_cell_bytes(std::atomic<std::uint8_t>* to, const std::atomic<std::uint8_t>* from,
                            std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        to[i].store(from[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
}

// Writes `cell_count` cells of `character` in `attribute`.
inline void fill_cells(std::atomic<std::uint8_t>* cells, std::size_t cell_count,
                       std::uint8_t character, std::uint8_t attribute) {
    for (std::size_t i = 0; i < cell_count; ++i) {
        cells[2 * i].store(character, std::memory_order_relaxed);
        cells[2 * i + 1].store(attribute, std::memory_order_relaxed);
    }
}

}  // namespace newcomer
