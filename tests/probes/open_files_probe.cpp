// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop program with one addition, for the whole-program test of the files it leaves
// open: once the program has shut down, before the process exits (whose own clean-up would close
// whatever the shutdown left open), it writes to standard error how many files it still holds
// open in its own folder, where its text files are, and which.

#include <cstdio>
#include <string>
#include <vector>

#include "frontends/launcher/launcher.h"
#include "services/core/platform.h"
#include "tests/support/open_files.h"

int main(int argc, char** argv) {
    const int status = newcomer::launch(argc, argv);
    const std::string folder = newcomer::platform::folder_of(newcomer::platform::executable_path());
    const std::vector<std::string> open = newcomer::testing::files_open_in(folder);
    std::fprintf(stderr, "open files at the end: %zu\n", open.size());
    for (const std::string& file : open)
        std::fprintf(stderr, "open at the end: %s\n", file.c_str());
    return status;
}
