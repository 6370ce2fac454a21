// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The launcher: picks the front end once, from the command line and the machine (the window,
// or the terminal with --terminal or where there is no display but a terminal), and runs the
// program in it.

namespace newcomer {

// Reads the command line, the settings and the display, then runs the program (program.h) in
// the front end they ask for; returns the process's exit status. --help, --version, a refused
// command line and no display end it before anything starts.
int launch(int argc, char** argv);

}  // namespace newcomer
