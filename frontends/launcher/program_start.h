// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the program learns before it starts anything: the command line, the display, the
// remembered settings; and from them the front end the game is played in.

#include <string>
#include <variant>
#include <vector>

#include "frontends/desktop/desktop_front_end.h"

namespace newcomer {

struct ProgramStart {
    std::vector<std::string> arguments;  // the arguments that are no options
    // The screen spoken: --speak or --no-speak, else the remembered choice; off by default.
    bool speech = false;
    // The game is played in the terminal (frontends/terminal); nothing but the arguments and
    // speech (the command line's, else the settings file's) is read then, and no settings file
    // is written.
    bool terminal = false;
    WindowStart window;  // the window's start, when it is not the terminal
};

// The program ends before it starts, with this status; what it had to say is said.
struct EndAtOnce {
    int status = 0;
};

// Reads the command line and the remembered window, and looks for a display (naming SDL's video
// driver for it). Ends at once for --help and --version (status 0), a bad command line (the
// reason and a pointer to --help on standard error, status 2) and no display (one line, status
// 100) unless standard input and output are a terminal, where the game is then played. A
// settings file that cannot be used is one line on standard error; the defaults apply.
std::variant<ProgramStart, EndAtOnce> read_program_start(int argc, char** argv);

}  // namespace newcomer
