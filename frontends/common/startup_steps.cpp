// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/startup_steps.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/runtime.h"
#include "sound/alsa_messages.h"

namespace newcomer {

std::uint32_t sdl_ticks() {
    return SDL_GetTicks();
}

void start_clock(Runtime& rt, const std::vector<std::string>& arguments, const GiveWay& give_way) {
    // SDL 1.2 starts its tick count in SDL_Init; read before, SDL_GetTicks counts from some
    // other origin and the count starts again at 0 later, so the clock would read a time of day
    // far from the real one and the generator would get the same seed in every run. Starting
    // SDL with no subsystem starts the count here, and the full start later keeps it.
    SDL_Init(0);
    rt.clock.take_base(give_way);
    for (const std::string& argument : arguments) {
        if (!rt.command.empty()) rt.command += ' ';
        rt.command += argument;
    }
}

bool start_sdl(std::uint32_t subsystems) {
    if (SDL_Init(subsystems) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    std::atexit(SDL_Quit);
    silence_alsa_messages();  // the program says itself what a missing sound device means
    // Without an audio device the classic SDL 1.2 starts its audio all the same, sdl12-compat
    // does not. Either way the device then fails to open when the game first plays a sound,
    // which ends the program as the game's own rule says.
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    return true;
}

}  // namespace newcomer
