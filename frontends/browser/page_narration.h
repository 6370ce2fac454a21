// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The narration carried to the page, for screen readers (page/narration.js shows it): each
// message goes to the page's log (and to the browser's speech when the player has turned it
// on), and the wait state, whenever it changes, to the screen's rows as text and the menu as a
// listbox. Nothing of it shows in the picture, and the game plays the same with it.
//
// The page has one thread for the game and everything else, so the narration is told when the
// page has time (Telling::when_asked): at a wait the game only copies what it shows, and once
// the game has given way and the page is idle (a browser's idle callback, or a task after the
// page's others), the copies are read into words and handed to the page, with the rows that
// changed. The reading is never on the game's way from a key to its answer.

#include <cstdint>
#include <string>
#include <vector>

#include "narration/narration_sink.h"

namespace newcomer {

class Narrator;

class PageNarration final : public NarrationSink {
  public:
    // The page's idle time: hands the message to the page at once.
    void tell(const Message& message) override;

    // The game, at each pass of a wait: when the narrator holds copies not told yet, asks the
    // page to call tell_waiting() once it is idle (once until then); otherwise a load and a test.
    void give_way(Narrator& narrator);
    // The page's idle time: tells what the game copied since, then the wait state to the page
    // when it has changed.
    void tell_waiting(Narrator& narrator);

  private:
    void show_wait(const Narrator& narrator);

    bool asked_ = false;
    std::uint64_t shown_changes_ = 0;
    std::vector<std::string> shown_rows_;  // the rows as the page holds them
};

}  // namespace newcomer
