// SPDX-License-Identifier: GPL-2.0-or-later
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
//
// While nothing can happen without the player (the picture has not changed for a while, no
// sound waits in the tone queue, nothing waits for a frame) the passes rest: each wake-up of a
// page costs the browser more than the pass it runs, and a game waiting in a menu would wake it
// sixty times a second. The page then sleeps until a key, a click or the end of the wait; a
// render pass each time the game has run shows whether it changed the picture.

#include <chrono>
#include <functional>

#include "frontends/common/main_loop_pass.h"
#include "runtime/runtime_sides.h"

namespace newcomer {

class FrontEnd;
class ProgramWindow;

class CooperativeLoop {
  public:
    // The passes show and read through `front_end`, whose window says whether events wait.
    CooperativeLoop(EventSide rt, FrontEnd& front_end, ProgramWindow& window);

    // A GiveWay (give_way.h) for every wait of the game.
    void give_way(std::chrono::milliseconds timeout, const std::function<bool()>& woken);

  private:
    using Clock = std::chrono::steady_clock;

    // Runs the pass that is due, if one is.
    void run_due_pass();
    // The shutdown's first step, once the program is to end: the game then ends at its next
    // statement check or wait, and no pass runs any more.
    void stop();
    // Nothing waits for a pass: no window event, no sound in the tone queue, no frame wanted
    // for the display hand-off, no close request.
    bool nothing_pending() const;
    // Back to passes in turn, the next one now.
    void wake();

    EventSide rt_;
    ProgramWindow& window_;
    MainLoopPass pass_;
    Clock::time_point next_pass_;
    int unchanged_frames_ = 0;  // render passes in a row that gave no new picture
    bool resting_ = false;      // passes rest until the player does something
    bool stopping_ = false;
};

// Sleeps `ms` milliseconds, handing the page's thread to the browser meanwhile.
void page_sleep(std::chrono::milliseconds ms);

// A GiveWay that only sleeps: for the wait before the main loop exists (the clock base).
void sleep_only(std::chrono::milliseconds timeout, const std::function<bool()>& woken);

}  // namespace newcomer
