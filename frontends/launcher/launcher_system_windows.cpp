// SPDX-License-Identifier: GPL-2.0-or-later
// The launcher on Windows: the game has no terminal front end and no speech yet.
#include "frontends/launcher/launcher_system.h"

#include <cstdio>

namespace newcomer::launcher_system {

Program::FrontEndChoice terminal_front_end() {
    return {};  // never chosen: the display check refuses the terminal
}

std::unique_ptr<NarrationSink> start_speech() {
    std::fputs(
        "newcomer: --speak: speech is not in the Windows program yet; the game plays on "
        "without it\n",
        stderr);
    return nullptr;
}

}  // namespace newcomer::launcher_system
