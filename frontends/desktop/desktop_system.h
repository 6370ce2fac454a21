// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the desktop program does its own way on each system: desktop_system_posix.cpp (Linux:
// the display check, the terminal chosen where there is none, the XDG settings folder) and
// desktop_system_windows.cpp (no display check, no terminal, the settings in %APPDATA%, the help
// in the console the program was started from, or in a message box). What the launcher finds
// on each system (the terminal's front end, speech) is frontends/launcher/launcher_system.h.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace newcomer::desktop_system {

// Where the window is to be drawn, learnt before SDL starts.
struct Display {
    // No display, but the program runs in a terminal: the game is played there (Linux).
    bool play_in_terminal = false;
    // What to say after "Unable to init SDL" when SDL's video cannot start: the display it could
    // not open (DisplayChoice); empty when there is nothing to add.
    std::string cannot_open;
    // The program ends before it starts, with this status, its reason said: no display and no
    // terminal (100), the terminal asked for where the system has none for the game (2).
    std::optional<int> ends_with;
};

// Looks for the display, and sets SDL's video driver for it. `terminal_asked`: --terminal was
// given.
Display look_for_display(bool terminal_asked);

// The settings file of the user who runs the program, or why there is none (one line).
std::variant<std::filesystem::path, std::string> user_settings_file();

// The lines of the help that differ between the systems.
struct HelpLines {
    std::string speech_options;    // --speak and --no-speak
    std::string terminal_options;  // --terminal
    std::string pause_keys;        // Pause and Ctrl+Pause
    std::string speech_keys;       // F2
    std::string settings;          // where the settings are kept, and the arguments' fate
};
HelpLines help_lines();

// Shows text the player asked for (the help, the version: `to_error` false, standard output) or a
// refused command line (`to_error`, standard error). On Windows, started from no console, a
// message box shows it instead.
void tell_player(std::string_view text, bool to_error);

}  // namespace newcomer::desktop_system
