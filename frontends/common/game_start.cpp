// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/game_start.h"

#include <utility>

#include "game/game.h"
#include "runtime/runtime.h"

namespace newcomer {

// Both ways of starting call get_ready() and then the same run_game(); they differ only in the
// thread that executes it.
GameStart::GameStart(Runtime& rt, GiveWay give_way, GameObserver* observer)
    : rt_(rt), give_way_(std::move(give_way)), observer_(observer) {}

void GameStart::get_ready() {
    if (give_way_) rt_.life.set_give_way(give_way_);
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
    // The pointer is the `this` that on_own_thread() handed to `spawn`, so the cast restores its
    // own type.
    auto& self = *static_cast<GameStart*>(start);
    run_game(self.rt_, self.observer_);
    return 0;
}

}  // namespace newcomer
