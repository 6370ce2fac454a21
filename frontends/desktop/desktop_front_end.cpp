// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/desktop_front_end.h"

#include <SDL.h>

#include <cstdio>
#include <utility>
#include <variant>

#include "console/window/cell_painter.h"
#include "frontends/desktop/refused_command_line.h"
#include "frontends/desktop/settings_file.h"
#include "frontends/desktop/stray_key_press.h"
#include "frontends/desktop/window_choice.h"
#include "runtime/runtime.h"
#include "services/core/platform.h"

namespace newcomer {

DesktopFrontEnd::DesktopFrontEnd(EventSide rt, WindowStart start)
    : rt_(rt), start_(std::move(start)), window_(rt, {}, stray_key_press) {}

std::optional<int> DesktopFrontEnd::open() {
    // Docks and task bars tie a window to its desktop entry by the window's class (the entry's
    // StartupWMClass), since the caption, "Untitled", names nothing. SDL 1.2 and sdl12-compat
    // both take the class from this variable, else from the executable's file name; a class the
    // user chose is kept.
    platform::set_environment("SDL_VIDEO_X11_WMCLASS", "newcomer", false);
    return std::nullopt;
}

std::uint32_t DesktopFrontEnd::sdl_subsystems() const {
    // SDL's timer subsystem is left out: the program uses no SDL timers (SDL_GetTicks and
    // SDL_Delay work without it), and on SDL 1.2 it runs a thread that wakes every millisecond,
    // which alone would cost more than the whole program does while it waits for a key. The
    // CD-ROM subsystem is started although the game plays no CD: the original program started
    // it, and with it SDL_Init succeeds and fails as the original's did.
    return SDL_INIT_VIDEO | SDL_INIT_CDROM;
}

void DesktopFrontEnd::sdl_not_started() {
    // After SDL's "Unable to init SDL: ...", when it was SDL's video that did not start: the
    // display it could not open, on a line of its own (nothing for a video driver of the user's
    // that opens no display).
    if (!start_.cannot_open.empty())
        std::fprintf(stderr, "newcomer: %s\n", start_.cannot_open.c_str());
}

std::optional<int> DesktopFrontEnd::start() {
    window_.start();
    // The window's size and shape: the options over the remembered window, within the screen SDL
    // reports, for the start-up page's picture.
    auto chosen = choose_window(start_.options, start_.saved, window_.state().desktop,
                                content_size(*rt_.screen.display_page()));
    if (const auto* error = std::get_if<WindowChoiceError>(&chosen))
        return refuse_command_line(error->reason);
    window_.renderer().choose(std::get<WindowSettings>(chosen));
    return std::nullopt;
}

void DesktopFrontEnd::end() {
    window_.stop();
    // Remembered for the next start; a failure is one line on standard error.
    std::optional<SavedWindow> saved = window_to_save(window_.renderer().settings());
    if (!start_.settings_file || !saved) return;
    saved->speech = start_.speech;
    const std::string failure = write_settings(*start_.settings_file, *saved);
    if (!failure.empty()) {
        std::fprintf(stderr, "newcomer: the window's settings were not saved: %s\n",
                     failure.c_str());
    }
}

}  // namespace newcomer
