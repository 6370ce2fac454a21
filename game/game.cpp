// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/game.h"

#include <memory>

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

void run_game(GameSide rt, GameObserver* observer) {
    rt.life.set_game_thread();
    try {
        // The state lives on the heap: the text table alone is a few kilobytes.
        auto game = std::make_unique<Adventure>(rt, observer);
        game->run();
    } catch (const GameThreadExit&) {
        // The program is being stopped: the game ends here.
    }
}

Adventure::Adventure(GameSide rt, GameObserver* observer)
    : rt_(rt), life_(rt.life), observer_(observer) {}

// The game is a loop over its current state: states are entered by a transfer and never
// return, so however many games are played the call stack stays as it is.
void Adventure::run() {
    Step step = Step::program_start;
    for (;;)
        step = run_step(step);
}

Step Adventure::run_step(Step step) {
    switch (step) {
#define NEWCOMER_RUN_STEP(name, number) \
    case Step::name:                    \
        return name();
        NEWCOMER_GAME_STEPS(NEWCOMER_RUN_STEP)
#undef NEWCOMER_RUN_STEP
    }
    return Step::program_start;  // not reached: the switch covers every step
}

}  // namespace newcomer
