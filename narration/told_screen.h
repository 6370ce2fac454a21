// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the narration has told of the screen, block by block, and what a new look at the screen
// gives to tell:
//   - a new screen (its layout differs from the last one told): every block in reading order, a
//     frame as "TITLE: its words" (a list's entries joined by ", ", prose paragraph by
//     paragraph with the title before the first), a row outside the frames as its words;
//   - the same screen: only what changed since it was told. A list tells each entry that
//     changed ("SHIELD", "STRENGTH: 14"); prose tells its new lines, from the first that changed
//     to the last, paragraph by paragraph (not the whole box again); a row tells its new words.
// A line that a prompt partly hides is neither told nor remembered until the prompt has gone,
// so the place title under " QUIT (Y/N) " is not told again after N.

#include <optional>
#include <string>
#include <vector>

#include "narration/screen_reading.h"

namespace newcomer {

class ToldScreen {
  public:
    // Appends the messages for `reading` of `page` to `out` and remembers the screen as told.
    // Only blocks on rows that changed (page.row_changed) are looked at, unless the screen is
    // new. The block `skipped` (the menu's frame, told as the menu; -1 for none) is left out.
    // `whole` tells every block as for a new screen. Returns whether the screen was told whole.
    bool tell(const ScreenReading& reading, const PageSnapshot& page, int skipped, bool whole,
              std::vector<std::string>& out);

  private:
    void tell_whole(const ScreenBlock& block, std::vector<std::string>& out) const;
    void tell_changes(const ScreenBlock& block, const std::vector<std::string>& told,
                      std::vector<std::string>& out) const;

    std::optional<ScreenLayout> layout_;
    std::vector<std::vector<std::string>> told_;  // per block, per line: the words last told
};

}  // namespace newcomer
