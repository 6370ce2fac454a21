// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry point: the launcher picks the front end and runs the program in it
// (launcher.h). The thread that runs main is the event thread: start-up, the main loop and the
// shutdown; the game runs on a thread of its own.

#include "frontends/launcher/launcher.h"

int main(int argc, char** argv) {
    return newcomer::launch(argc, argv);
}
