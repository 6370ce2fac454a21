// SPDX-License-Identifier: GPL-2.0-or-later
// The program's entry point: start-up on the event thread, the game thread, the main loop.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/window/cell_painter.h"
#include "console/window/event_pass.h"
#include "console/window/message_box_view.h"
#include "console/window/renderer.h"
#include "console/window/window_state.h"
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

std::uint32_t sdl_ticks() {
    return SDL_GetTicks();
}

}  // namespace

int main(int argc, char** argv) {
    using namespace newcomer;

    // --- The command line, the display and the remembered window: --help, --version, a bad
    // option or no display end the program here.
    const ProgramStart start = read_program_start(argc, argv);
    // ---

    // Relative file names (the game's text files) are looked up beside the executable.
    platform::change_folder(platform::folder_of(platform::executable_path()));

    // Docks and task bars tie a window to its desktop entry by the window's class (the entry's
    // StartupWMClass), since the caption, "Untitled", names nothing. SDL 1.2 and sdl12-compat
    // both take the class from this variable, else from the executable's file name; a class the
    // user chose is kept.
    setenv("SDL_VIDEO_X11_WMCLASS", "newcomer", 0);

    static Runtime rt(sdl_ticks);  // lives until the process exits, as the atexit hooks expect
    // SDL 1.2 starts its tick count in SDL_Init; read before, SDL_GetTicks counts from some
    // other origin and the count starts again at 0 later, so the clock would read a time of day
    // far from the real one and the generator would get the same seed in every run. Starting
    // SDL with no subsystem starts the count here, and the full start below keeps it.
    SDL_Init(0);
    rt.clock.take_base();
    // The arguments that are no options, joined by spaces.
    for (const std::string& argument : start.arguments) {
        if (!rt.command.empty()) rt.command += ' ';
        rt.command += argument;
    }

    // SDL's timer subsystem is left out: the program uses no SDL timers (SDL_GetTicks and
    // SDL_Delay work without it), and on SDL 1.2 it runs a thread that wakes every millisecond,
    // which alone would cost more than the whole program does while it waits for a key.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_CDROM) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return 100;
    }
    std::atexit(SDL_Quit);
    // Audio apart: without an audio device the classic SDL 1.2 starts its audio all the same,
    // sdl12-compat does not. Either way the device then fails to open when the game first plays
    // a sound, which ends the program as the game's own rule says.
    SDL_InitSubSystem(SDL_INIT_AUDIO);

    static WindowState window;
    static MessageBoxView box(rt.life.box);
    static Renderer renderer(rt.screen, rt.handoff, window, box);
    static EventPass events(rt.keyboard, box, renderer);
    events.start();
    renderer.start();
    rt.keyboard.reset_buffer();
    rt.screen.sub_screen(0, 0, 0, 0, 0, 1);
    // --- The window's size and shape, for the screen SDL reports and the start-up page.
    const ContentSize picture = content_size(*rt.screen.display_page());
    renderer.choose(choose_window_or_end(start, window.desktop, {picture.width, picture.height}));
    // ---

    SDL_Thread* game_thread = SDL_CreateThread(game_thread_entry, &rt);
    if (game_thread == nullptr) {
        std::fprintf(stderr, "Unable to create thread: %s\n", SDL_GetError());
        return 0;
    }
    rt.handoff.lock_display_required.store(1, std::memory_order_release);

    const int status =
        run_main_loop(rt, renderer, events, [&] { SDL_WaitThread(game_thread, nullptr); });
    save_window(start, renderer.settings());  // remembered for the next start
    std::exit(status);
}
