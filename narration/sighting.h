// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the narration saw of the game at a wait: the page on display, the menu, the report box.
// The game thread takes it in a moment (copies, no reading of words); the narration tells from
// it later, on the game thread or on a thread of its own (sighting_queue.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/core/message_box.h"

namespace newcomer {

class TextScreen;

// Where a wait comes from: a menu (its own key polls included), another key read, a hold by a
// tune or the Pause key, the report box.
enum class WaitHook : std::uint8_t { menu, key, held, report_box };

// Its small fields first, in one line of memory: a slot is cold when the game thread fills it
// again (the narration's thread last read it), and a move of the highlight writes only them.
struct Sighting {
    std::uint64_t wait_number = 0;  // the wait it was taken at
    bool fresh = false;             // the wait began here (else only the screen is told again)
    bool again = false;             // the whole screen is to be told again
    WaitHook hook = WaitHook::held;

    // The page on display: its size, the screen's re-creation count (0 columns and rows when
    // the page shows pixels), and the characters of the rows that changed since the sighting
    // before (every row after a new page or a lost sighting), one row after another.
    int cols = 0;
    int rows = 0;
    std::uint32_t generation = 0;

    // hook menu: the menu's options as the game holds them (untrimmed, code page 437), the row
    // of the first, the column of their text and the highlighted one (1-based). The options,
    // the row and the column only where options_changed: otherwise they are the last menu
    // sighting's.
    bool options_changed = true;
    int menu_top = 0;
    int menu_column = 0;
    int highlighted = 0;

    // hook report_box: the box's serial number (a new box, a new number), and the box.
    std::uint64_t box_serial = 0;

    std::vector<std::uint16_t> rows_changed;  // 0-based, in order
    std::vector<std::uint8_t> chars;          // cols characters for each of rows_changed
    std::vector<std::string> options;
    std::optional<BoxRequest> box;
};

// Game thread: watches the page on display from one sighting to the next. Each look reads again
// only the rows the text screen has written since the last (img_struct::row_writes), compares
// them with its own copy (which stays in the game thread's caches) and writes into the sighting
// only the rows that changed: a move of the highlight reads two rows and writes none.
class PageWatch {
  public:
    // Puts the rows of the page on display that changed into `sighting`, keeping its room.
    // `video_pokes` counts the game's POKEs into video memory, which the text screen does not
    // see: when it has grown, every row is read again.
    void take(TextScreen& screen, std::uint32_t video_pokes, Sighting& sighting);
    // The next take() puts every row in: the sighting before was lost.
    void forget() { known_ = false; }

  private:
    bool known_ = false;
    const void* page_ = nullptr;
    int cols_ = 0;
    int rows_ = 0;
    std::uint32_t generation_ = 0;
    std::uint32_t video_pokes_ = 0;
    std::vector<std::uint8_t> chars_;
    std::vector<std::uint32_t> row_writes_;  // the page's counts when last read
};

}  // namespace newcomer
