// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a sighting of the game (sighting.h) gives to tell, after what was told before it: the
// screen's new words, what the wait asks for, and the wait state published on the board. The
// rules are those of narrator.h. One thread at a time: the game thread, or the narration's own.

#include <cstdint>
#include <string>
#include <vector>

#include "narration/narration_sink.h"
#include "narration/page_snapshot.h"
#include "narration/screen_reading.h"
#include "narration/sighting.h"
#include "narration/told_screen.h"
#include "narration/wait_board.h"
#include "narration/wait_state.h"

namespace newcomer {

class Teller {
  public:
    Teller(NarrationSink& sink, WaitBoard& board) : sink_(sink), board_(board) {}

    // Tells what `sighting` shows that was not told, and publishes the wait state.
    void look(const Sighting& sighting);

  private:
    WaitKind kind_of_wait(WaitHook hook, const ScreenReading& reading) const;
    const ScreenPrompt* prompt_of(const ScreenReading& reading, WaitKind kind) const;
    void take_menu(const Sighting& sighting);
    void tell_menu(const std::string& title, bool screen_told_whole, bool again);
    void tell_report(const Sighting& sighting);
    void say(std::string text, MessageKind kind);
    void publish(const Sighting& sighting, WaitKind kind, bool page_changed);

    NarrationSink& sink_;
    WaitBoard& board_;

    PageSnapshot page_;
    ScreenReader reader_;  // of page_
    ToldScreen told_screen_;
    std::vector<std::string> screen_messages_;  // what a look tells of the screen
    std::uint64_t wait_number_ = 0;

    // The menu of the last menu wait. Its frame (where its first option stands, in the layout
    // it was shown in) is told as the menu, never as text, also after the menu has gone.
    std::vector<MenuOption> menu_;
    int highlighted_ = 0;
    ScreenLayout menu_layout_;

    // What was told.
    std::vector<std::string> told_options_;
    std::uint64_t told_box_serial_ = 0;
    std::string last_told_;
    bool first_of_look_ = false;  // the next message is the first of a look: it cuts speech short
    bool repeating_ = false;      // telling the screen again: a message may repeat the last one
};

}  // namespace newcomer
