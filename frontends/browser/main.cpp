// SPDX-License-Identifier: GPL-2.0-or-later
// The browser page's entry point: start-up, the game on the page's thread with the main loop
// inside its waits (cooperative_loop.h), and the shutdown once the game has ended. Returning
// from main ends the program: the page learns the exit status (Module.onExit).

#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "frontends/browser/browser_keys.h"
#include "frontends/browser/cooperative_loop.h"
#include "frontends/browser/page_narration.h"
#include "frontends/common/game_start.h"
#include "frontends/common/program_window.h"
#include "frontends/common/shut_down.h"
#include "frontends/common/startup_steps.h"
#include "narration/narrator.h"
#include "runtime/runtime.h"
#include "services/core/exit_statuses.h"

int main(int argc, char** argv) {
    using namespace newcomer;

    // The page puts the two text files into the working folder ("/") before the program
    // starts, so there is no folder to change to.
    static Runtime rt(sdl_ticks);
    start_clock(rt, std::vector<std::string>(argv + 1, argv + argc), sleep_only);
    if (!start_sdl(SDL_INIT_VIDEO)) return exit_status::kNoStart;

    // The SDL layer copies the screen's pixels (kept in the program's memory) to the canvas when
    // the screen is unlocked. The window writes what changed into them, opaque
    // (channel_order.h), so the layer need neither read the canvas back when the screen is
    // locked nor make its pixels opaque.
    EM_ASM({
        SDL.defaults.discardOnLock = true;
        SDL.defaults.opaqueFrontBuffer = false;
    });

    static ProgramWindow window(rt, browser_key_numbers);
    window.start();

    // The game runs on the page's thread, and every wait of it runs the main loop's passes. A
    // key poll that finds nothing waits longer than on the desktop: a stored key, a raised
    // statement check or a stop ends the wait at once all the same, and a menu that waits for
    // the player then wakes the page a few times a second instead of sixty.
    static CooperativeLoop loop(rt, window);
    // The narration always watches: the page gives its messages, the screen's rows and the
    // menu to screen readers (page_narration.h). Each wait shows the page the wait state first,
    // as the narration has just looked at the screen.
    static PageNarration page_narration;
    static Narrator narrator(rt, page_narration);
    GameWaits waits;
    waits.give_way = [](std::chrono::milliseconds timeout, const std::function<bool()>& woken) {
        page_narration.show_wait(narrator);
        loop.give_way(timeout, woken);
    };
    waits.empty_key_poll = std::chrono::milliseconds(500);
    GameStart game(rt, waits, &narrator);
    // Returns once the main loop has requested the stop and the game has ended.
    game.here();
    return finish_shut_down(rt, window);
}
