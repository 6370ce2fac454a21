// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry point: start-up on the event thread, the game thread, the main loop.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "console/window/cell_painter.h"
#include "frontends/common/program_window.h"
#include "frontends/common/startup_steps.h"
#include "frontends/desktop/main_loop.h"
#include "frontends/desktop/program_start.h"
#include "game/game.h"
#include "runtime/runtime.h"
#include "services/core/platform.h"

namespace {

int game_thread_entry(void* data) {
    newcomer::run_game(*static_cast<newcomer::Runtime*>(data));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace newcomer;

    // The command line, the display and the remembered window: --help, --version, a bad
    // option or no display end the program here.
    const ProgramStart start = read_program_start(argc, argv);

    // Relative file names (the game's text files) are looked up beside the executable.
    platform::change_folder(platform::folder_of(platform::executable_path()));

    // Docks and task bars tie a window to its desktop entry by the window's class (the entry's
    // StartupWMClass), since the caption, "Untitled", names nothing. SDL 1.2 and sdl12-compat
    // both take the class from this variable, else from the executable's file name; a class the
    // user chose is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", "newcomer", 0);

    static Runtime rt(sdl_ticks);  // lives until the process exits, as the atexit hooks expect
    start_clock(rt, start.arguments);

    // SDL's timer subsystem is left out: the program uses no SDL timers (SDL_GetTicks and
    // SDL_Delay work without it), and on SDL 1.2 it runs a thread that wakes every millisecond,
    // which alone would cost more than the whole program does while it waits for a key.
    if (!start_sdl(SDL_INIT_VIDEO | SDL_INIT_CDROM)) {
        say_display_not_opened(start);
        return 100;
    }

    static ProgramWindow window(rt);
    window.start();
    // The window's size and shape, for the screen SDL reports and the start-up page.
    const ContentSize picture = content_size(*rt.screen.display_page());
    window.renderer().choose(
        choose_window_or_end(start, window.state().desktop, {picture.width, picture.height}));

    SDL_Thread* game_thread = SDL_CreateThread(game_thread_entry, &rt);
    if (game_thread == nullptr) {
        std::fprintf(stderr, "Unable to create thread: %s\n", SDL_GetError());
        return 0;
    }
    rt.handoff.lock_display_required.store(1, std::memory_order_release);

    const int status = run_main_loop(rt, window, [&] { SDL_WaitThread(game_thread, nullptr); });
    save_window(start, window.renderer().settings());  // remembered for the next start
    std::exit(status);
}
