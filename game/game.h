// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game thread's entry: runs the adventure from its first step until the program ends.

#include <initializer_list>
#include <vector>

#include "game/menu_view.h"
#include "runtime/runtime_sides.h"

namespace newcomer {

struct GameState;

// What may watch a running game (a test, the narration). Called on the game thread.
class GameObserver {
  public:
    virtual ~GameObserver() = default;
    // An option menu has drawn its highlight, emptied the key buffer and starts waiting for a
    // key: a key pressed from now on is acted on.
    virtual void menu_waiting(const MenuView& menu) = 0;
    // The waiting menu has taken a key. It acts on it (moves the highlight, opens the quit
    // prompt, or returns the choice) before it waits again, if it does.
    virtual void menu_key_taken() {}
    // For tests that check what the screen does not show: the game's variables as they stand
    // when a menu is about to wait, told just before menu_waiting.
    virtual void menu_variables(const GameState&) {}
};

// Several observers of one game, each told in the order given: a test's and the narration's, say.
class GameObservers final : public GameObserver {
  public:
    GameObservers(std::initializer_list<GameObserver*> observers) : observers_(observers) {}
    void menu_waiting(const MenuView& menu) override {
        for (GameObserver* observer : observers_)
            observer->menu_waiting(menu);
    }
    void menu_key_taken() override {
        for (GameObserver* observer : observers_)
            observer->menu_key_taken();
    }
    void menu_variables(const GameState& state) override {
        for (GameObserver* observer : observers_)
            observer->menu_variables(state);
    }

  private:
    std::vector<GameObserver*> observers_;
};

// Runs the game on the calling thread until the game thread is ended (the program is closed).
// Returns normally in every case.
void run_game(GameSide rt, GameObserver* observer = nullptr);

}  // namespace newcomer
