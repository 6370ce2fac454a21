// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The desktop program, from its command line to its exit status.

namespace newcomer {

// Starts the program (the command line, the display and the remembered window, the working
// folder, the clock base, SDL, the window, the game thread), runs its main loop until it is
// closed and shuts it down; returns the process's exit status. Some starts end the process
// before that: --help, --version, a bad command line, no display (program_start.h). The
// program's state lives until the process exits.
int run_desktop_program(int argc, char** argv);

}  // namespace newcomer
