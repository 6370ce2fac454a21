// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The start-up steps both front ends take, in the order the program needs them.

#include <cstdint>

#include "services/core/give_way.h"

namespace newcomer {

class Runtime;

// SDL's millisecond count, which the clock reads.
std::uint32_t sdl_ticks();

// Starts SDL's tick count, takes the clock base (waiting for the next second, through
// `give_way` where one is given) and joins the command line into the command string.
void start_clock(Runtime& rt, int argc, char** argv, const GiveWay& give_way = {});

// Starts the SDL subsystems named; on failure writes "Unable to init SDL: ..." to standard
// error and returns false. SDL_Quit runs at exit.
bool start_sdl(std::uint32_t subsystems);

}  // namespace newcomer
