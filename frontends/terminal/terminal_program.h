// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game played in the terminal the program was started from: the same runtime and game as
// the window's, the page written as terminal cells, keys read from the terminal, SDL started
// for its audio alone.

#include <string>
#include <vector>

namespace newcomer {

class NarrationSink;

// Plays the game in the terminal until it ends, Break is pressed or SIGTERM, SIGHUP or SIGINT
// comes; gives the terminal back as it was and returns the process's exit status. Without a
// terminal on standard input and output, says so on standard error and returns 100.
// `arguments` (the command line's, options left out) make the command string. `speech`, when
// given, is told what the narration tells (F2 tells the whole screen again); it must live until
// the process exits. Called once, from the thread the program started on, with the working
// folder the game's files are in.
int run_terminal_program(const std::vector<std::string>& arguments,
                         NarrationSink* speech = nullptr);

}  // namespace newcomer
