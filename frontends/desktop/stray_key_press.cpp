// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/stray_key_press.h"

#include <SDL.h>

#include <array>

namespace newcomer {
namespace {

// Whether a release of `sym` waits in SDL's queue. SDL keeps at most 128 events; a look at the
// first 64 releases covers any queue a player's keys fill between two passes.
bool release_queued(std::uint32_t sym) {
    std::array<SDL_Event, 64> queued{};
    const int count = SDL_PeepEvents(queued.data(), static_cast<int>(queued.size()), SDL_PEEKEVENT,
                                     SDL_KEYUPMASK);
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::uint32_t>(queued[static_cast<std::size_t>(i)].key.keysym.sym) == sym)
            return true;
    }
    return false;
}

}  // namespace

bool stray_key_press(std::uint32_t sym) {
    int keys = 0;
    const Uint8* down = SDL_GetKeyState(&keys);
    if (down == nullptr || sym >= static_cast<std::uint32_t>(keys) || down[sym] != 0) return false;
    return !release_queued(sym);
}

}  // namespace newcomer
