// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The clock's start, the same for every front end.

#include <cstdint>
#include <string>
#include <vector>

#include "services/core/give_way.h"

namespace newcomer {

class Runtime;

// SDL's millisecond count, which the clock reads (SdlSession::start_ticks starts it).
std::uint32_t sdl_ticks();

// Takes the clock base (waiting for the next second, through `give_way` where one is given) and
// joins `arguments` (the command line's, options left out) into the command string.
void start_clock(Runtime& rt, const std::vector<std::string>& arguments,
                 const GiveWay& give_way = {});

}  // namespace newcomer
