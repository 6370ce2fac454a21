// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The hand-off that lets the game thread replace the text pages while the renderer, on the
// event thread, is reading them.
//
// lock_display: 0 free, 1 requested by the game thread, 2 granted by the renderer. The renderer
// grants at the start and the end of every frame and draws nothing while the word is not 0.

#include <atomic>

namespace newcomer {

class Lifecycle;

class DisplayHandoff {
  public:
    std::atomic<int> lock_display{0};
    std::atomic<int> lock_display_required{0};  // 1 once the main loop renders

    // Game thread: requests the hand-off and waits for the grant. Needed only while the main
    // loop renders (autodisplay and lock_display_required both 1); returns false when it was not
    // needed. Ends the game thread when the program is stopped while waiting, since a renderer
    // that has stopped rendering will never grant it.
    bool acquire(Lifecycle& life);
    void release() { lock_display.store(0, std::memory_order_release); }

    // Event thread: the renderer's side, at the start and the end of every frame. Returns true
    // when the pages may be read (nobody holds or wants the hand-off).
    bool renderer_side();
};

}  // namespace newcomer
