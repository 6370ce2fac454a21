// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/program_start.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/runtime.h"

namespace newcomer {

std::uint32_t sdl_ticks() {
    return SDL_GetTicks();
}

void start_clock(Runtime& rt, int argc, char** argv, const GiveWay& give_way) {
    // SDL 1.2 starts its tick count in SDL_Init; read before, SDL_GetTicks counts from some
    // other origin and the count starts again at 0 later, so the clock would read a time of day
    // far from the real one and the generator would get the same seed in every run. Starting
    // SDL with no subsystem starts the count here, and the full start later keeps it.
    SDL_Init(0);
    rt.clock.take_base(give_way);
    for (int i = 1; i < argc; ++i) {
        if (i > 1) rt.command += ' ';
        rt.command += argv[i];
    }
}

bool start_sdl(std::uint32_t subsystems) {
    if (SDL_Init(subsystems) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    std::atexit(SDL_Quit);
    return true;
}

}  // namespace newcomer
