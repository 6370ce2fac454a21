// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the launcher finds on each system: launcher_system_posix.cpp (Linux: the game in the
// terminal, speech through speech-dispatcher) and launcher_system_windows.cpp (no terminal front
// end, no speech yet).

#include <memory>

#include "frontends/common/program.h"

namespace newcomer::launcher_system {

// The terminal's front end; none where the system has none (the display check never chooses
// the terminal there).
Program::FrontEndChoice terminal_front_end();

// The narration's speaker, for --speak; nothing where the system has none, after one line on
// standard error.
std::unique_ptr<NarrationSink> start_speech();

}  // namespace newcomer::launcher_system
