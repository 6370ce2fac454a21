// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One pass of the main loop, the sleep before it left to the front end (about 16 ms a pass):
// the tone-queue step on every pass, then a render pass and an event pass in turn, the first
// pass rendering.

#include "runtime/runtime_sides.h"

namespace newcomer {

class FrontEnd;

class MainLoopPass {
  public:
    // The passes show and read through `front_end` (front_end.h).
    MainLoopPass(EventSide rt, FrontEnd& front_end) : rt_(rt), front_end_(front_end) {}

    // Returns false, without doing anything more, when the program is to shut down: it asked to
    // close, or the window was closed (the rest of the window's events then stay unread).
    bool run();

    // A render pass and an event pass out of turn, for a front end that leaves passes out
    // while nothing can happen (the browser's); the turns of run() go on as before.
    // render() returns whether the window shows a new picture, events() false when the window
    // was closed.
    bool render();
    bool events();

    // Whether the last pass run() made was a render pass, and whether it gave a new picture.
    bool rendered() const { return render_pass_; }
    bool picture_changed() const { return picture_changed_; }

  private:
    EventSide rt_;
    FrontEnd& front_end_;
    bool render_pass_ = false;
    bool picture_changed_ = false;
};

}  // namespace newcomer
