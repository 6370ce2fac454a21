// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The hand-off that lets the game thread replace the text pages while the renderer, on the
// event thread, is reading them.
//
// lock_display: 0 free, 1 requested by the game thread, 2 granted by the renderer. The
// renderer grants at the start and the end of every frame and draws nothing while the word is
// not 0.

#include <atomic>

namespace newcomer {

class Lifecycle;

class DisplayHandoff {
  public:
    // Start-up, before the game can run: a renderer shows the pages from now on, so the game
    // replaces them only once the renderer has granted it. Until then nothing reads the pages
    // but the thread that writes them, and the game replaces them without asking. Relaxed: it
    // is set before the game thread is created, which orders it before the game's first step.
    void require() { lock_display_required_.store(true, std::memory_order_relaxed); }
    bool required() const { return lock_display_required_.load(std::memory_order_relaxed); }

    // Game thread: requests the hand-off and waits for the grant. Needed only while the main
    // loop renders (autodisplay 1 and the hand-off required); returns false when it was not
    // needed. Ends the game thread when the program is stopped while waiting, since a renderer
    // that has stopped rendering will never grant it.
    bool acquire(Lifecycle& life);
    void release() { lock_display_.store(0, std::memory_order_release); }

    // Event thread: the renderer's side, at the start and the end of every frame. Returns true
    // when the pages may be read (nobody holds or wants the hand-off).
    bool renderer_side();

    // Event thread: one frame as every front end draws one. The hand-off is granted at the
    // frame's start and at its end; `draw` (returning whether it showed something new) runs only
    // when the pages may be read, and `forget` runs whenever the game may replace them at that
    // edge, so that a front end that draws only what changed draws the next frame whole.
    // Returns what `draw` returned, false when it did not run.
    template <typename Draw, typename Forget>
    bool frame(Draw&& draw, Forget&& forget) {
        bool shown = false;
        if (renderer_side()) {
            shown = draw();
        } else {
            forget();
        }
        if (!renderer_side()) forget();
        return shown;
    }
    // Whether the game thread has requested the hand-off or holds it: a frame is wanted.
    bool requested() const { return lock_display_.load(std::memory_order_acquire) != 0; }

  private:
    std::atomic<int> lock_display_{0};
    std::atomic<bool> lock_display_required_{false};
};

}  // namespace newcomer
