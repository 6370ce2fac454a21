// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the desktop program does its own way on each system: desktop_system_posix.cpp (Linux:
// the display check, the terminal, speech through speech-dispatcher, the XDG settings folder)
// and desktop_system_windows.cpp (no display check, no terminal, the settings in %APPDATA%, the
// help in the console the program was started from, or in a message box).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace newcomer {

class NarrationSink;

namespace desktop_system {

// Where the window is to be drawn, learnt before SDL starts.
struct Display {
    // No display, but the program runs in a terminal: the game is played there (Linux).
    bool play_in_terminal = false;
    // What to say after "Unable to init SDL" when SDL's video cannot start: the display it could
    // not open (DisplayChoice); empty when there is nothing to add.
    std::string cannot_open;
};

// Looks for the display, and sets SDL's video driver for it. `terminal_asked`: --terminal was
// given. Ends the process where there is no display and no terminal (status 100), and where the
// terminal is asked for but the system has none for the game (status 2).
Display look_for_display(bool terminal_asked);

// Plays the game in the terminal (Linux; never called where look_for_display never chooses it)
// and returns the exit status; with `speech`, its narration is spoken too.
int play_in_terminal(const std::vector<std::string>& arguments, bool speech);

// The narration's speaker, for --speak; nothing where the system has none, after one line on
// standard error. Lives until the process exits.
std::unique_ptr<NarrationSink> start_speech();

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

}  // namespace desktop_system
}  // namespace newcomer
