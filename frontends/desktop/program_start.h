// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the desktop program learns before it starts SDL, and the window it opens with: the
// command line, the display, the remembered window; at the end, the window remembered again.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/window/window_settings.h"
#include "frontends/desktop/command_line.h"
#include "frontends/desktop/settings_text.h"

namespace newcomer {

struct ProgramStart {
    WindowOptions options;
    std::vector<std::string> arguments;                  // the arguments that are no options
    std::optional<std::filesystem::path> settings_file;  // nothing: none to write at the end
    std::optional<SavedWindow> saved;
    std::string cannot_open;  // the display named when SDL cannot start (DisplayChoice)
    // The screen spoken: --speak or --no-speak, else the remembered choice; off by default.
    bool speech = false;
    // The game is played in the terminal (terminal_program.h); nothing above but the arguments
    // and speech (the command line's, else the settings file's) is read then, and no settings
    // file is written.
    bool terminal = false;
};

// Reads the command line and the remembered window, and looks for a display (naming SDL's video
// driver for it). Ends the process for --help and --version (status 0), a bad command line
// (the reason and a pointer to --help on standard error, status 2) and no display (one line,
// status 100) unless standard input and output are a terminal, where the game is then played. A
// settings file that cannot be used is one line on standard error; the defaults apply.
ProgramStart read_program_start(int argc, char** argv);

// After SDL's "Unable to init SDL: ..." line, when it was SDL's video that did not start: the
// display it could not open, on a line of its own (nothing for a video driver of the user's
// that opens no display).
void say_display_not_opened(const ProgramStart& start);

// The window to open: the options over the remembered window, within the screen (`desktop`)
// for the page's picture of `picture` pixels. Ends the process like a bad command line when the
// options ask for more than the screen holds.
WindowSettings choose_window_or_end(const ProgramStart& start, PixelSize desktop,
                                    PixelSize picture);

// Remembers the window for the next start; a failure is one line on standard error.
void save_window(const ProgramStart& start, const WindowSettings& window);

}  // namespace newcomer
