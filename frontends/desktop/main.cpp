// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry point. The event thread runs the start-up, the main loop and the
// shutdown; the game runs on a thread of its own (desktop_program.h).

#include <cstdlib>

#include "frontends/desktop/desktop_program.h"

int main(int argc, char** argv) {
    std::exit(newcomer::run_desktop_program(argc, argv));
}
