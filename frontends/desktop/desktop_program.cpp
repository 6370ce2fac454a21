// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/desktop_program.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

#include "console/keyboard/sdl_key_numbers.h"
#include "console/window/cell_painter.h"
#include "frontends/common/game_start.h"
#include "frontends/common/game_thread.h"
#include "frontends/common/program_window.h"
#include "frontends/common/startup_steps.h"
#include "frontends/desktop/desktop_system.h"
#include "frontends/desktop/main_loop.h"
#include "frontends/desktop/program_start.h"
#include "frontends/desktop/stray_key_press.h"
#include "narration/narration_sink.h"
#include "narration/narrator.h"
#include "runtime/runtime.h"
#include "services/core/exit_statuses.h"
#include "services/core/platform.h"

namespace newcomer {
namespace {

// With speech, F2 speaks the whole screen again; the game never sees it.
constexpr std::uint32_t kTellScreenAgainKey = sdl_key::f1 + 1;

}  // namespace

int run_desktop_program(int argc, char** argv) {
    // The command line, the display and the remembered window: --help, --version, a bad
    // option or no display end the program here.
    const ProgramStart start = read_program_start(argc, argv);

    // Relative file names (the game's text files) are looked up beside the executable.
    platform::change_folder(platform::folder_of(platform::executable_path()));
    if (start.terminal) return desktop_system::play_in_terminal(start.arguments, start.speech);

    // Docks and task bars tie a window to its desktop entry by the window's class (the entry's
    // StartupWMClass), since the caption, "Untitled", names nothing. SDL 1.2 and sdl12-compat
    // both take the class from this variable, else from the executable's file name; a class the
    // user chose is kept.
    platform::set_environment("SDL_VIDEO_X11_WMCLASS", "newcomer", false);

    // The program's state lives until the process exits, as the atexit hooks (SDL_Quit) expect.
    static Runtime rt(sdl_ticks);
    start_clock(rt, start.arguments);

    // SDL's timer subsystem is left out: the program uses no SDL timers (SDL_GetTicks and
    // SDL_Delay work without it), and on SDL 1.2 it runs a thread that wakes every millisecond,
    // which alone would cost more than the whole program does while it waits for a key. The
    // CD-ROM subsystem is started although the game plays no CD: the original program started
    // it, and with it SDL_Init succeeds and fails as the original's did.
    if (!start_sdl(SDL_INIT_VIDEO | SDL_INIT_CDROM)) {
        say_display_not_opened(start);
        return exit_status::kNoStart;
    }

    static ProgramWindow window(rt, {}, stray_key_press);
    window.start();
    // The window's size and shape, for the screen SDL reports and the start-up page.
    window.renderer().choose(choose_window_or_end(start, window.state().desktop,
                                                  content_size(*rt.screen.display_page())));

    // With speech, the narration watches the game and speaks what it tells, reading the screen
    // into words on a thread of its own (the game thread only copies it); F2 tells the whole
    // screen again. Without, neither exists: no connection, no key of the program's own.
    static std::unique_ptr<NarrationSink> speech;
    static std::optional<Narrator> narrator;
    if (start.speech) speech = desktop_system::start_speech();
    if (speech) {
        narrator.emplace(rt, *speech, Telling::on_its_own_thread);
        window.events().set_own_key([](std::uint32_t sym) {
            if (sym != kTellScreenAgainKey) return false;
            narrator->tell_screen_again();
            return true;
        });
    }

    // The game's waits sleep on its own thread (the defaults); the window shows the pages.
    static GameStart game(rt, {}, narrator ? &*narrator : nullptr);
    static GameThread game_thread;
    // No thread, no game: the reason is on standard error, no window has opened, and the
    // program ends with status 0, as the original did.
    if (!game_thread.start(game)) return exit_status::kNormal;

    const int status = run_main_loop(rt, window, [] { game_thread.join(); });
    save_window(start, window.renderer().settings());  // remembered for the next start
    return status;
}

}  // namespace newcomer
