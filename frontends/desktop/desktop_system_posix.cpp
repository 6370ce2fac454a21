// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop program on Linux: an X or Wayland display looked for (else the terminal), the
// settings under XDG_CONFIG_HOME.
#include "frontends/desktop/desktop_system.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "console/window/sdl_library.h"
#include "frontends/desktop/display_check.h"
#include "frontends/desktop/settings_file.h"
#include "services/core/exit_statuses.h"
#include "services/core/platform.h"

namespace newcomer::desktop_system {

// Settles, from the command line, the environment and the standard streams, whether the game gets
// a window, the terminal or no start at all, and supplies the settings path, the help's wording
// and the text output. The display check has to come before SDL starts, because it hands its
// choice to SDL through SDL_VIDEODRIVER. The functions keep no state of their own.
Display look_for_display(bool terminal_asked) {
    if (terminal_asked) return {true, "", std::nullopt};
    const DisplayChoice display =
        choose_display(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                       std::getenv("WAYLAND_DISPLAY"), runs_on_sdl12_compat());
    // No display, but a terminal: the game is played there, as --terminal asks.
    if (!display.found && isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0)
        return {true, "", std::nullopt};
    // Reached without a display only when standard input or output is redirected: with neither
    // display variable set, "newcomer > log" ends here.
    if (!display.found) {
        std::fprintf(stderr, "newcomer: %s\n", display.problem.c_str());
        return {false, "", exit_status::kNoStart};
    }
    // Nothing else runs yet, so the environment can be changed safely.
    if (!display.video_driver.empty())
        platform::set_environment("SDL_VIDEODRIVER", display.video_driver.c_str(), true);
    // A display variable that is set does not prove the display opens, so the wording for a later
    // SDL failure travels along.
    return {false, display.cannot_open, std::nullopt};
}

std::variant<std::filesystem::path, std::string> user_settings_file() {
    if (auto file = settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")))
        return *file;
    // Completes the caller's "the window is not remembered: " line, so it has no newline. The
    // explicit std::string picks the variant's side, since a bare literal would fit a path too.
    return std::string("neither XDG_CONFIG_HOME nor HOME is set");
}

HelpLines help_lines() {
    // Filled by position: the fields are all strings, so a swapped pair would still compile.
    return {
        "  --speak              speak the screen through the speech server\n"
        "                       (speech-dispatcher): each new screen, the options and\n"
        "                       the highlighted one, prompts and reports\n"
        "  --no-speak           do not speak (the default)\n",
        "  --terminal           play in the terminal the program was started from\n"
        "                       (at least 80 x 25), as it does by itself where there\n"
        "                       is no display and it runs in a terminal\n",
        "  Pause                pause the game; the next key goes on (Ctrl+S in the\n"
        "                       terminal)\n"
        "  Ctrl+Pause           close the program at once (Ctrl+Scroll Lock as well;\n"
        "                       Ctrl+C in the terminal)\n",
        "  F2                   with --speak: speak the whole screen again\n",
        "The window's size, the aspect, full screen and speech are remembered when the\n"
        "program ends, in $XDG_CONFIG_HOME/newcomer/settings.conf (in\n"
        "~/.config/newcomer/settings.conf when XDG_CONFIG_HOME is not set); options\n"
        "override them. Other arguments are passed on to the game, which ignores them.\n",
    };
}

void tell_player(std::string_view text, bool to_error) {
    // Written by length, since a string_view need not end in a null character.
    std::fwrite(text.data(), 1, text.size(), to_error ? stderr : stdout);
}

}  // namespace newcomer::desktop_system
