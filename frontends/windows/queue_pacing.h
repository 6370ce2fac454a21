// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Windows program's main loop: between its passes it waits on the thread's message queue,
// where the window's input comes, instead of sleeping.
//
// While something happens (a key came, the picture changed, a tune plays or the game waits for
// a frame, within the last second) a pass comes every 16 ms, a render pass and an event pass in
// turn, as in the desktop's window: the cursor and blinking text, which change with the render
// passes, keep their pace. A message ends the wait at once and is read in an event pass out of
// turn, so the game has a key the moment it comes rather than at the next event pass. Once
// nothing has happened for a second (at a menu waiting for a key: nothing blinks there, or the
// picture would have changed) a pass comes every 48 ms and each pass renders, so what the game
// draws on its own, the frame it waits for and a tune it starts are taken up within one pass;
// the program then wakes a third as often (pass_pacing.h).
//
// Platform-free: the system's clock and its wait on the message queue are given, so that the
// build's unit tests check the pace on any system.

#include "frontends/common/pass_pacing.h"
#include "runtime/runtime_sides.h"

namespace newcomer {

class MainLoopPass;

class QueuePacing {
  public:
    // The passes' sound and hand-off are `rt`'s; `waits.for_input` waits on the thread's message
    // queue for a message new there.
    QueuePacing(EventSide rt, PassPacing::Waits waits);

    // FrontEnd::pace: waits for the next pass, reading messages as they come, and runs it;
    // false once the program is to end.
    bool pace(MainLoopPass& pass);

  private:
    EventSide rt_;
    PassPacing::Waits waits_;
    PassPacing pacing_;
};

}  // namespace newcomer
