#include "game/game.h"

#include "services/program_end.h"
#include "services/runtime.h"

namespace newcomer {

// Stand-in until the adventure lands: an 80-column screen with the closing prompt.
void run_game(Runtime& rt) {
    rt.life.set_game_thread();
    try {
        sub_end(rt);
    } catch (const GameThreadExit&) {
    }
}

}  // namespace newcomer
