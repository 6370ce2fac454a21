// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/launcher/program_start.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "frontends/desktop/command_line.h"
#include "frontends/desktop/desktop_system.h"
#include "frontends/desktop/refused_command_line.h"
#include "frontends/desktop/settings_file.h"
#include "frontends/desktop/settings_storage.h"
#include "services/core/exit_statuses.h"

namespace newcomer {

std::variant<ProgramStart, EndAtOnce> read_program_start(int argc, char** argv) {
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const auto read = read_command_line(args);
    if (const auto* error = std::get_if<CommandLineError>(&read))
        return EndAtOnce{refuse_command_line(error->reason)};
    const CommandLine& line = std::get<CommandLine>(read);
    if (line.action == CommandLine::Action::help) {
        desktop_system::tell_player(usage_text(), false);
        return EndAtOnce{exit_status::kNormal};
    }
    if (line.action == CommandLine::Action::version) {
        desktop_system::tell_player(version_text(), false);
        return EndAtOnce{exit_status::kNormal};
    }

    // The terminal, when asked for, or when there is no display but the program runs in a
    // terminal; no window then, and no window to remember: the settings file is only read, for
    // its speech.
    ProgramStart start;
    start.arguments = line.arguments;
    start.speech = line.speech.value_or(false);
    const desktop_system::Display display = desktop_system::look_for_display(line.terminal);
    if (display.ends_with) return EndAtOnce{*display.ends_with};
    start.terminal = display.play_in_terminal;
    WindowStart& window = start.window;
    window.cannot_open = display.cannot_open;
    if (!start.terminal) window.options = line.window;

    auto settings_file = desktop_system::user_settings_file();
    if (const auto* missing = std::get_if<std::string>(&settings_file)) {
        if (!start.terminal)
            std::fprintf(stderr, "newcomer: the window is not remembered: %s\n", missing->c_str());
        return start;
    }
    window.settings_file = std::get<std::filesystem::path>(settings_file);
    SettingsRead settings = read_settings(*window.settings_file);
    if (!settings.problem.empty()) {
        std::fprintf(stderr, "newcomer: ignoring the settings file %s: it %s; using the defaults\n",
                     shown_path(*window.settings_file).c_str(), settings.problem.c_str());
    }
    // Where a folder stands in the file's place, nothing can be written either; it was said.
    // The terminal writes nothing: it has no window to remember.
    if (!settings.can_replace || start.terminal) window.settings_file.reset();
    if (!line.speech && settings.saved) start.speech = settings.saved->speech;
    if (!start.terminal) window.saved = settings.saved;
    // Remembered with the window (a window is remembered only where there is a file to write).
    window.speech = start.speech;
    return start;
}

}  // namespace newcomer
