// SPDX-License-Identifier: GPL-2.0-or-later
// The browser page's entry point: the program in the page's front end (page_front_end.h), the
// game on the page's thread with the main loop inside its waits, and the shutdown once the game
// has ended. Returning from main ends the program: the page learns the exit status
// (Module.onExit).

#include <memory>
#include <string>
#include <vector>

#include "frontends/browser/page_front_end.h"
#include "frontends/common/program.h"

int main(int argc, char** argv) {
    using namespace newcomer;
    // The page puts the two text files into the working folder ("/") before the program
    // starts, so there is no folder to change to.
    const Program::FrontEndChoice page{
        [](EventSide rt) { return std::make_unique<PageFrontEnd>(rt); },
        PageFrontEnd::kEmptyKeyPoll};
    Program program(page, std::vector<std::string>(argv + 1, argv + argc));
    return program.run();
}
