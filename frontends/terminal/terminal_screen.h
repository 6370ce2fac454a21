// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The displayed text page written into the terminal's cells: a 40-column page at two terminal
// columns a cell (80 x 25), an 80-column page as it is, the error report box in front of it, the
// cursor on the highlighted option; while a tune holds the game in silence, a sign saying so
// outside the page where the terminal has room (tune_sign.h). Everything is written into
// curses' screen and curses sends the terminal only the cells that changed. A terminal smaller
// than 80 x 25 shows one line saying so instead.
//
// Event thread only. It reads the pages as the window's renderer does, under the display
// hand-off.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/text_screen/display_handoff.h"
#include "console/text_screen/text_screen.h"
#include "console/window/message_box_view.h"
#include "frontends/terminal/cell_colours.h"
#include "frontends/terminal/cell_text.h"
#include "narration/narrator.h"
#include "services/core/message_box.h"
#include "sound/sound_system.h"

namespace newcomer {

// The terminal the page needs, in terminal columns and lines.
inline constexpr int kTerminalColumns = 80;
inline constexpr int kTerminalLines = 25;

class TerminalScreen {
  public:
    // `sound` says whether a tune holds the game in silence.
    TerminalScreen(const TextScreen& screen, DisplayHandoff& handoff, MessageBoxView& box,
                   const MessageBoxSlot& slot, const SoundSystem& sound, TerminalCharset charset,
                   TerminalColours colours);

    // Start-up: `narrator` tells where the highlighted option is, for the cursor.
    void follow(const Narrator& narrator) { narrator_ = &narrator; }

    // One frame. Returns true when the terminal shows something new.
    bool display();
    // The terminal changed its size: the next frame clears it and draws everything again.
    void resized() { redraw_ = true; }
    // Whether the terminal was too small for the page at the last frame.
    bool too_small() const { return too_small_; }

  private:
    // What the last frame showed; a frame that would show the same writes nothing.
    struct Shown {
        std::vector<std::uint8_t> cells;
        int columns = 0;
        int rows = 0;
        std::uint64_t box_version = 0;
        int cursor_line = 0;
        int cursor_column = 0;
        int tune_seconds = -1;  // how long the tune has held the game in silence; -1: it does not
        bool operator==(const Shown&) const = default;
    };

    bool draw();
    void draw_size_message(int lines, int columns);
    void draw_cells(const Shown& now);
    // What lies outside the page: blank, or the tune's sign.
    void draw_outside(const Shown& now, int lines, int columns);
    int tune_seconds();
    void put(int line, int column, char32_t c, std::uint8_t attribute);
    // The report box; returns where the cursor goes (the focused button).
    void draw_box(int& cursor_line, int& cursor_column);
    void menu_cursor(const Shown& now, int& cursor_line, int& cursor_column);

    const TextScreen& screen_;
    DisplayHandoff& handoff_;
    MessageBoxView& box_;
    const MessageBoxSlot& slot_;  // what the open box says
    const Narrator* narrator_ = nullptr;
    const SoundSystem& sound_;
    TerminalCharset charset_;
    TerminalColours colours_;
    Shown shown_;
    bool redraw_ = true;
    bool too_small_ = false;
    std::uint64_t wait_changes_ = 0;
    WaitState wait_;  // as the narration last published it
    std::optional<std::chrono::steady_clock::time_point> tune_since_;  // the hold's first frame
};

}  // namespace newcomer
