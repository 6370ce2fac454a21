// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The event thread's main loop and the shutdown that follows it.

#include <functional>

namespace newcomer {

class Runtime;
class Renderer;
class EventPass;

// Runs the main loop until the window is closed or the program asks to close, then shuts the
// program down: stops the game thread, closes the files and hides the pointer. Returns the
// process's exit status.
// `join_game_thread` waits until the game thread has ended.
int run_main_loop(Runtime& rt, Renderer& renderer, EventPass& events,
                  const std::function<void()>& join_game_thread);

}  // namespace newcomer
