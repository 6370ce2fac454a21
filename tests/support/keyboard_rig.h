// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keyboard on its own: a lifecycle, a low-memory image, the event side and the game side of
// the key buffer, with helpers to press keys and to look at the buffer's raw entries.

#include <cstdint>
#include <utility>
#include <vector>

#include "console/keyboard/key_buffer.h"
#include "console/keyboard/key_reads.h"
#include "console/keyboard/keyboard.h"
#include "console/keyboard/sdl_key_numbers.h"
#include "services/core/lifecycle.h"
#include "services/core/low_memory.h"

namespace newcomer::testing {

// One stored key: character byte, scan byte.
using KeyEntry = std::pair<int, int>;

struct KeyboardRig {
    Lifecycle life;
    LowMemory cmem;
    Keyboard keyboard{life, cmem};
    KeyReads keys{life, cmem};

    void press(std::uint32_t sdl_key, std::uint32_t unicode = 0) {
        keyboard.sdl_key_down(sdl_key, unicode);
    }
    void release(std::uint32_t sdl_key) { keyboard.sdl_key_up(sdl_key); }
    void tap(std::uint32_t sdl_key, std::uint32_t unicode = 0) {
        press(sdl_key, unicode);
        release(sdl_key);
    }

    std::uint8_t head() const { return cmem.load(key_buffer::kHead, std::memory_order_acquire); }
    std::uint8_t tail() const { return cmem.load(key_buffer::kTail, std::memory_order_acquire); }

    // The entries waiting in the buffer, oldest first, without taking them.
    std::vector<KeyEntry> entries() const {
        std::vector<KeyEntry> waiting;
        for (std::uint8_t at = head(); at != tail(); at = key_buffer::next_slot(at)) {
            waiting.emplace_back(cmem.load(key_buffer::kBase + at),
                                 cmem.load(key_buffer::kBase + at + 1));
        }
        return waiting;
    }
};

}  // namespace newcomer::testing
