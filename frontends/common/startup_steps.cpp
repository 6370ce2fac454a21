// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/startup_steps.h"

#include <SDL.h>

#include "runtime/runtime.h"

namespace newcomer {

// Supplies the clock's tick source and start; SDL's count must already be running when the base is
// taken.
std::uint32_t sdl_ticks() {
    return SDL_GetTicks();
}

void start_clock(Runtime& rt, const std::vector<std::string>& arguments, const GiveWay& give_way) {
    rt.clock.take_base(give_way);
    for (const std::string& argument : arguments) {
        // Tests the string, not the position: "a", "b" give "a b", but a leading empty argument
        // leaves no space.
        if (!rt.command.empty()) rt.command += ' ';
        rt.command += argument;
    }
}

}  // namespace newcomer
