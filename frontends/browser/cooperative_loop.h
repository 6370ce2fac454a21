#pragma once
// The main loop of the browser page, run inside the game's waits.
//
// A page has one thread, and it may never block: the browser draws the canvas, delivers keys
// and plays sound only while the program has handed the thread back. So the game runs on the
// page's thread (compiled with Asyncify, which lets a wait unwind the program's stack to the
// browser and wind it up again afterwards), and every wait of the game gives way here: the
// main-loop passes that are due run (about every 16 ms: the tone-queue step, then a render
// pass and an event pass in turn, as on the desktop), and the page sleeps until the next pass
// is due or the wait ends.

#include <chrono>
#include <functional>

#include "frontends/common/main_loop_pass.h"

namespace newcomer {

class Runtime;
class ProgramWindow;

class CooperativeLoop {
  public:
    CooperativeLoop(Runtime& rt, ProgramWindow& window);

    // A GiveWay (give_way.h) for every wait of the game.
    void give_way(std::chrono::milliseconds timeout, const std::function<bool()>& woken);

  private:
    using Clock = std::chrono::steady_clock;

    // Runs the passes that are due. When the program is to shut down, requests the stop (the
    // shutdown's first step): the game then ends at its next statement check or wait, and no
    // pass runs any more.
    void run_due_passes();

    Runtime& rt_;
    MainLoopPass pass_;
    Clock::time_point next_pass_;
    bool stopping_ = false;
};

// Sleeps `ms` milliseconds, handing the page's thread to the browser meanwhile.
void page_sleep(std::chrono::milliseconds ms);

// A GiveWay that only sleeps: for the wait before the main loop exists (the clock base).
void sleep_only(std::chrono::milliseconds timeout, const std::function<bool()>& woken);

}  // namespace newcomer
