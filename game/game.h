#pragma once
// The game thread's entry: runs the adventure from its first step until the program ends.

namespace newcomer {

class Runtime;

// Runs the game on the calling thread until the game thread is ended (the program is closed).
// Returns normally in every case.
void run_game(Runtime& rt);

}  // namespace newcomer
