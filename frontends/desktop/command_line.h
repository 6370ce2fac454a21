// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The command line, read as getopt_long reads it: the window options, speech, the terminal,
// --help and --version (-h, and -v or -V, for short), and the arguments that are no options (they
// go into the command string, which the game never reads).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/window/picture_fit.h"

namespace newcomer {

// What the player asked for on the command line; what is not given comes from the remembered
// settings or the defaults.
struct WindowOptions {
    std::optional<int> scale;  // the window N times the picture's size
    std::optional<Aspect> aspect;
    std::optional<bool> full_screen;

    friend bool operator==(const WindowOptions&, const WindowOptions&) = default;
};

struct CommandLine {
    enum class Action { play, help, version };
    Action action = Action::play;
    WindowOptions window;
    std::optional<bool> speech;          // --speak, --no-speak
    bool terminal = false;               // --terminal: play in the terminal, not in a window
    std::vector<std::string> arguments;  // the arguments that are no options, in order
};

// Why a command line cannot be used, as one line ("unrecognized option '--big'").
struct CommandLineError {
    std::string reason;
};

// Reads the arguments after the program's name: "--scale N" or "--scale=N", any unambiguous
// start of an option's name ("--asp"), "--" ends the options, and "-" or anything not starting
// with "-" is an argument, wherever it stands. --help and --version (and their short forms) act
// at once, whatever follows them.
std::variant<CommandLine, CommandLineError> read_command_line(std::span<const std::string> args);

// The help text: what the program is, its options, the game's keys and where the settings are
// kept.
std::string usage_text();
// The line after the reason a command line is refused, pointing to the help.
std::string try_help_text();
// The program's name and version, one line.
std::string version_text();

}  // namespace newcomer
