// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game on a thread of its own, for the front ends with two threads: started through the
// one start-up path (game_start.h) on an SDL thread, and waited for at the shutdown.

struct SDL_Thread;

namespace newcomer {

class GameStart;

class GameThread {
  public:
    GameThread() = default;
    GameThread(const GameThread&) = delete;
    GameThread& operator=(const GameThread&) = delete;

    // Starts the game on its thread (SDL_CreateThread). When the thread cannot be created,
    // writes "Unable to create thread: ..." to standard error and returns false; nothing of the
    // game has run then. `start` must live until join() has returned.
    bool start(GameStart& start);

    // The shutdown, once the stop has been requested: waits until the game thread has ended
    // (SDL_WaitThread). Does nothing when no thread was started.
    void join();

  private:
    SDL_Thread* thread_ = nullptr;
};

}  // namespace newcomer
