// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The launcher: picks the front end once, from the command line and the machine (the window,
// or the terminal with --terminal or where there is no display but a terminal), and runs the
// program in it.

#include <functional>

#include "frontends/common/program.h"

namespace newcomer {

struct WindowStart;

// The window's front end, from what the launcher learnt for the window (`start`, which lives as
// long as the program runs).
using ChooseWindowFrontEnd = std::function<Program::FrontEndChoice(const WindowStart& start)>;

// Reads the command line, the settings and the display, then runs the program (program.h) in
// the front end they ask for; returns the process's exit status. --help, --version, a refused
// command line and no display end it before anything starts. The window is the desktop's
// (DesktopFrontEnd) unless `window` chooses another: the Windows program's own
// (frontends/windows).
int launch(int argc, char** argv, const ChooseWindowFrontEnd& window = {});

}  // namespace newcomer
