// SPDX-License-Identifier: GPL-2.0-or-later
// Opens each name of its command line as the game opens its text files (file number 1, mode
// "I") and writes, one line each, the name, the error number the open raised (0 for none) and,
// when it opened, the file's first line. Cross-built with the Windows program, for the tests of
// the Windows file layer's error numbers under Wine.

#include <cstdio>
#include <string>

#include "services/core/lifecycle.h"
#include "services/files/files.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        newcomer::Lifecycle life;
        newcomer::FileTable files(life);
        files.sub_open_mode_letter("I", 1, argv[i]);
        const int error = life.pending_error();
        std::string line;
        if (error == 0) {
            files.sub_file_line_input_string(1, line);
            files.sub_close(1, true);
        }
        std::printf("%s: %d %s\n", argv[i], error, line.c_str());
    }
    return 0;
}
