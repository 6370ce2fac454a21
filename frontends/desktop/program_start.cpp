// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/program_start.h"

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "frontends/desktop/desktop_system.h"
#include "frontends/desktop/joined_text.h"
#include "frontends/desktop/settings_file.h"
#include "frontends/desktop/settings_storage.h"
#include "frontends/desktop/window_choice.h"

namespace newcomer {
namespace {

// The status of a command line that cannot be followed, as getopt_long's programs end.
constexpr int kBadCommandLineStatus = 2;

// The reason on one line and where to read more, as GNU programs refuse a command line.
[[noreturn]] void end_refused(const std::string& reason) {
    desktop_system::tell_player(joined({"newcomer: ", reason, "\n", try_help_text()}), true);
    std::exit(kBadCommandLineStatus);
}

}  // namespace

ProgramStart read_program_start(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const auto read = read_command_line(args);
    if (const auto* error = std::get_if<CommandLineError>(&read)) end_refused(error->reason);
    const CommandLine& line = std::get<CommandLine>(read);
    if (line.action == CommandLine::Action::help) {
        desktop_system::tell_player(usage_text(), false);
        std::exit(0);
    }
    if (line.action == CommandLine::Action::version) {
        desktop_system::tell_player(version_text(), false);
        std::exit(0);
    }

    // The terminal, when asked for, or when there is no display but the program runs in a
    // terminal; no window then, and no window to remember: the settings file is only read, for
    // its speech.
    ProgramStart start;
    start.arguments = line.arguments;
    start.speech = line.speech.value_or(false);
    const desktop_system::Display display = desktop_system::look_for_display(line.terminal);
    start.terminal = display.play_in_terminal;
    start.cannot_open = display.cannot_open;
    if (!start.terminal) start.options = line.window;

    auto settings_file = desktop_system::user_settings_file();
    if (const auto* missing = std::get_if<std::string>(&settings_file)) {
        if (!start.terminal)
            std::fprintf(stderr, "newcomer: the window is not remembered: %s\n", missing->c_str());
        return start;
    }
    start.settings_file = std::get<std::filesystem::path>(settings_file);
    SettingsRead settings = read_settings(*start.settings_file);
    if (!settings.problem.empty()) {
        std::fprintf(stderr, "newcomer: ignoring the settings file %s: it %s; using the defaults\n",
                     shown_path(*start.settings_file).c_str(), settings.problem.c_str());
    }
    // Where a folder stands in the file's place, nothing can be written either; it was said.
    // The terminal writes nothing: it has no window to remember.
    if (!settings.can_replace || start.terminal) start.settings_file.reset();
    if (!line.speech && settings.saved) start.speech = settings.saved->speech;
    if (!start.terminal) start.saved = settings.saved;
    return start;
}

void say_display_not_opened(const ProgramStart& start) {
    if (!start.cannot_open.empty())
        std::fprintf(stderr, "newcomer: %s\n", start.cannot_open.c_str());
}

WindowSettings choose_window_or_end(const ProgramStart& start, PixelSize desktop,
                                    PixelSize picture) {
    auto chosen = choose_window(start.options, start.saved, desktop, picture);
    if (const auto* error = std::get_if<WindowChoiceError>(&chosen)) end_refused(error->reason);
    return std::get<WindowSettings>(chosen);
}

void save_window(const ProgramStart& start, const WindowSettings& window) {
    std::optional<SavedWindow> saved = window_to_save(window);
    if (!start.settings_file || !saved) return;
    saved->speech = start.speech;
    const std::string failure = write_settings(*start.settings_file, *saved);
    if (!failure.empty()) {
        std::fprintf(stderr, "newcomer: the window's settings were not saved: %s\n",
                     failure.c_str());
    }
}

}  // namespace newcomer
