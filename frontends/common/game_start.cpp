// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/game_start.h"

#include <utility>

#include "game/game.h"
#include "runtime/runtime.h"

namespace newcomer {

// Both ways in set the waits and require the display hand-off first, then reach the same run_game
// call, directly or through a spawned thread.
GameStart::GameStart(Runtime& rt, GameWaits waits, GameObserver* observer)
    : rt_(rt), waits_(std::move(waits)), observer_(observer) {}

void GameStart::get_ready() {
    // Without a GiveWay the lifecycle keeps whatever it had.
    if (waits_.give_way) rt_.life.set_give_way(waits_.give_way);
    rt_.keys.empty_poll_wait = waits_.empty_key_poll;
    rt_.handoff.require();
}

bool GameStart::on_own_thread(const SpawnThread& spawn) {
    get_ready();
    return spawn(thread_entry, this);
}

void GameStart::here() {
    get_ready();
    run_game(rt_, observer_);
}

int GameStart::thread_entry(void* start) {
    auto& self = *static_cast<GameStart*>(start);
    run_game(self.rt_, self.observer_);
    // Carries no result: the process's status is read from rt.life.exit_status.
    return 0;
}

}  // namespace newcomer
