#include "game/game.h"

#include <memory>

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

void run_game(Runtime& rt, GameObserver* observer) {
    rt.life.set_game_thread();
    try {
        // The state lives on the heap: the text table alone is a few kilobytes.
        auto game = std::make_unique<Adventure>(rt, observer);
        game->run();
    } catch (const GameThreadExit&) {
        // The program is being stopped: the game ends here.
    }
}

Adventure::Adventure(Runtime& rt, GameObserver* observer)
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
        case Step::program_start:
            return program_start();
        case Step::start_play:
            return start_play();
        case Step::scene_70:
            return scene_70();
        case Step::scene_120:
            return scene_120();
        case Step::scene_160:
            return scene_160();
        case Step::scene_200:
            return scene_200();
        case Step::entry_204:
            return entry_204();
        case Step::entry_205:
            return entry_205();
        case Step::scene_240:
            return scene_240();
        case Step::scene_250:
            return scene_250();
        case Step::scene_260:
            return scene_260();
        case Step::entry_275:
            return entry_275();
        case Step::scene_300:
            return scene_300();
        case Step::scene_340:
            return scene_340();
        case Step::scene_350:
            return scene_350();
        case Step::scene_390:
            return scene_390();
        case Step::scene_400:
            return scene_400();
        case Step::scene_440:
            return scene_440();
        case Step::scene_480:
            return scene_480();
        case Step::scene_520:
            return scene_520();
        case Step::scene_530:
            return scene_530();
        case Step::scene_540:
            return scene_540();
        case Step::scene_580:
            return scene_580();
        case Step::scene_620:
            return scene_620();
        case Step::scene_660:
            return scene_660();
        case Step::entry_670:
            return entry_670();
        case Step::scene_700:
            return scene_700();
        case Step::scene_710:
            return scene_710();
        case Step::scene_750:
            return scene_750();
        case Step::scene_790:
            return scene_790();
        case Step::scene_830:
            return scene_830();
        case Step::scene_870:
            return scene_870();
        case Step::entry_880:
            return entry_880();
        case Step::scene_905:
            return scene_905();
        case Step::scene_930:
            return scene_930();
        case Step::scene_950:
            return scene_950();
        case Step::scene_990:
            return scene_990();
        case Step::scene_1030:
            return scene_1030();
        case Step::scene_1070:
            return scene_1070();
        case Step::entry_1075:
            return entry_1075();
        case Step::scene_1140:
            return scene_1140();
        case Step::scene_1160:
            return scene_1160();
        case Step::entry_1170:
            return entry_1170();
        case Step::scene_1210:
            return scene_1210();
        case Step::entry_1220:
            return entry_1220();
        case Step::scene_1250:
            return scene_1250();
        case Step::scene_1270:
            return scene_1270();
        case Step::scene_1280:
            return scene_1280();
        case Step::scene_1320:
            return scene_1320();
        case Step::read_story:
            return read_story();
        case Step::title_screen:
            return title_screen();
        case Step::main_menu:
            return main_menu();
    }
    return Step::program_start;  // not reached: every step is listed above
}

}  // namespace newcomer
