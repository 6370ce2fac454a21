// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game thread's entry: runs the adventure from its first step until the program ends.

#include <initializer_list>
#include <vector>

namespace newcomer {

class Runtime;
struct GameState;

// What may watch a running game (a test, the narration). Called on the game thread each time an
// option menu has drawn its highlight, emptied the key buffer and starts waiting for a key: a key
// pressed from then on is acted on.
class GameObserver {
  public:
    virtual ~GameObserver() = default;
    // `stack_marker` is the address of a local of the option menu: the same at the same point
    // of every game while the call stack does not grow.
    virtual void menu_waiting(const GameState& state, const void* stack_marker) = 0;
};

// Several observers of one game, told in the order given: a test's and the narration's, say.
class GameObservers final : public GameObserver {
  public:
    GameObservers(std::initializer_list<GameObserver*> observers) : observers_(observers) {}
    void menu_waiting(const GameState& state, const void* stack_marker) override {
        for (GameObserver* observer : observers_)
            observer->menu_waiting(state, stack_marker);
    }

  private:
    std::vector<GameObserver*> observers_;
};

// Runs the game on the calling thread until the game thread is ended (the program is closed).
// Returns normally in every case.
void run_game(Runtime& rt, GameObserver* observer = nullptr);

}  // namespace newcomer
