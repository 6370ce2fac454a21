// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Starting the game: the one path every front end takes once its start-up is done (and its
// window, if it has one, is ready).
//
// The game shares the text pages, the key buffer and the lifecycle flags with the front end's
// main loop. Before the game can run its first step, in this order:
//   1. its waits are set: how each wait lets the main loop run where the two share one thread
//      (a GiveWay; how long a key poll that finds nothing sleeps the runtime was built with);
//   2. the display hand-off is required: the front end's renderer shows the pages from here
//      on, so the game replaces them only once the renderer has granted it;
// and then the game starts, on a thread of its own or on the calling thread. The game's first
// step replaces the pages, so a thread started before step 2 could do it under the renderer.

#include <functional>

#include "services/core/give_way.h"

namespace newcomer {

class Runtime;
class GameObserver;

class GameStart {
  public:
    // `give_way`, where the game and the main loop share one thread: every wait of the game runs
    // the main loop's passes through it (give_way.h). Empty where the game has a thread of its
    // own and its waits sleep. `observer`, when given, watches the game as it runs (game.h).
    explicit GameStart(Runtime& rt, GiveWay give_way = {}, GameObserver* observer = nullptr);
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // Starts a thread that calls `entry(data)` (SDL_CreateThread's shape); returns false when
    // it cannot.
    using SpawnThread = std::function<bool(int (*entry)(void*), void* data)>;

    // Two threads: gets the game ready to run, then starts it on a thread of its own through
    // `spawn`. Returns what `spawn` returned. The GameStart must live until that thread has
    // ended.
    bool on_own_thread(const SpawnThread& spawn);

    // One thread: gets the game ready to run, then runs it on the calling thread until the
    // program is closed; every wait of the game gives way to the main loop meanwhile.
    void here();

  private:
    void get_ready();
    static int thread_entry(void* start);

    Runtime& rt_;
    GiveWay give_way_;
    GameObserver* observer_;
};

}  // namespace newcomer
