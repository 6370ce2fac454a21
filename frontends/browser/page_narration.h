// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The narration carried to the page, for screen readers (page/narration.js shows it): each
// message goes to the page's log (and to the browser's speech when the player has turned it
// on), and the wait state, whenever it changes, to the screen's rows as text and the menu as a
// listbox. Nothing of it shows in the picture, and the game plays the same with it.

#include <cstdint>

#include "narration/narration_sink.h"

namespace newcomer {

class Narrator;

class PageNarration final : public NarrationSink {
  public:
    // Game thread, at a wait: hands the message to the page at once.
    void tell(const Message& message) override;

    // Page's thread (every wait of the game): the narrator's wait state to the page when it
    // has changed since the last call; otherwise a load and a comparison.
    void show_wait(const Narrator& narrator);

  private:
    std::uint64_t shown_changes_ = 0;
};

}  // namespace newcomer
