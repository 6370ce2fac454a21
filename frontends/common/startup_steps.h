// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The start-up steps both front ends take, in the order the program needs them.

#include <cstdint>
#include <string>
#include <vector>

#include "services/core/give_way.h"

namespace newcomer {

class Runtime;

// SDL's millisecond count, which the clock reads.
std::uint32_t sdl_ticks();

// Starts SDL's tick count, takes the clock base (waiting for the next second, through
// `give_way` where one is given) and joins `arguments` (the command line's, options left out)
// into the command string.
void start_clock(Runtime& rt, const std::vector<std::string>& arguments,
                 const GiveWay& give_way = {});

// Starts the SDL subsystems named, video among them; on failure writes "Unable to init SDL:
// ..." to standard error and returns false. SDL_Quit runs at exit. Audio is started apart, and
// may fail: the game then ends when it first plays, as its own rule says.
bool start_sdl(std::uint32_t subsystems);

}  // namespace newcomer
