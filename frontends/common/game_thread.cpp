// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/game_thread.h"

#include <SDL.h>

#include <cstdio>

#include "frontends/common/game_start.h"

namespace newcomer {

// Holds the SDL thread's handle from a successful start until the join; a null handle means there
// is nothing to wait for.
bool GameThread::start(GameStart& start) {
    const bool started = start.on_own_thread([this](int (*entry)(void*), void* data) {
        thread_ = SDL_CreateThread(entry, data);
        return thread_ != nullptr;
    });
    if (!started) std::fprintf(stderr, "Unable to create thread: %s\n", SDL_GetError());
    return started;
}

void GameThread::join() {
    if (thread_ == nullptr) return;
    SDL_WaitThread(thread_, nullptr);
    // SDL_WaitThread has freed the handle, so a second join must find null.
    thread_ = nullptr;
}

}  // namespace newcomer
