// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/sdl_session.h"

#include <SDL.h>

#include <cstdio>

#include "sound/alsa_messages.h"

namespace newcomer {

SdlSession::~SdlSession() {
    if (started_) SDL_Quit();
}

void SdlSession::start_ticks() {
    // SDL 1.2 starts its tick count in SDL_Init; read before, SDL_GetTicks counts from some
    // other origin and the count starts again at 0 later, so the clock would read a time of day
    // far from the real one and the generator would get the same seed in every run. Starting
    // SDL with no subsystem starts the count here, and the full start later keeps it.
    SDL_Init(0);
    started_ = true;
}

bool SdlSession::start(std::uint32_t subsystems) {
    started_ = true;
    if (SDL_Init(subsystems) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    silence_alsa_messages();  // the program says itself what a missing sound device means
    // Without an audio device the classic SDL 1.2 starts its audio all the same, sdl12-compat
    // does not. Either way the device then fails to open when the game first plays a sound,
    // which ends the program as the game's own rule says.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    return true;
}

}  // namespace newcomer
