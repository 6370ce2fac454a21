// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The narration: at each point where the game waits, what the player would see is compared
// with what was last told, and what is new is told to a sink as short messages; the wait state
// (wait_state.h) says what the game waits for. It only looks: the game does exactly what it
// does without it.
//
// What is told when (each in reading order, see told_screen.h for the screen's words):
//   - a new screen once: its frames one by one and the rows outside them;
//   - on the same screen, what changed: new lines of the text box, the place, an item, the
//     strength;
//   - a menu, when it starts waiting: its options (when they differ from the last options told
//     or the screen is new: "OPTIONS: GO NORTH, GO SOUTH, CRY"), then its highlight as
//     "GO NORTH, 1 of 3"; each move of the highlight tells that message alone;
//   - a key wait: its prompt ("PRESS ANY KEY", "QUIT (Y/N)", "Press any key to continue");
//   - the report box when it opens: its caption, each line, its answers ("Yes, No" or "OK").
// The first message after each key of the player cuts short speech still going. Nothing is
// told twice in a row (a key that changes nothing tells nothing); only tell_screen_again() may
// repeat. The game shows no key the player types, so none is ever read back.
//
// Use: build it on the runtime before the game starts (it becomes the runtime's wait observer)
// and give it to the game as its observer (GameStart's or run_game's; with GameObservers when a
// test watches too); destroy it only after the game has ended.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "narration/narration_sink.h"
#include "narration/page_snapshot.h"
#include "narration/screen_reading.h"
#include "narration/told_screen.h"
#include "narration/wait_board.h"
#include "narration/wait_state.h"
#include "services/core/wait_observer.h"

namespace newcomer {

class Runtime;

class Narrator final : public GameObserver, public WaitObserver {
  public:
    Narrator(Runtime& rt, NarrationSink& sink);
    ~Narrator() override;
    Narrator(const Narrator&) = delete;
    Narrator& operator=(const Narrator&) = delete;

    // Any thread (the event thread, on a key of the front end's own): the whole screen is told
    // again, and what the game waits for, at once if the game waits, else when it next does.
    void tell_screen_again();

    // Any thread: the state of the wait as last published, and a count that grows with each
    // change of it.
    WaitState wait_state() const { return board_.read(); }
    std::uint64_t wait_state_changes() const { return board_.changes(); }

    // --- Game thread: the game's observers --------------------------------------------------
    void menu_waiting(const GameState& state, const void* stack_marker) override;
    void game_waits(GameWait wait) override;

  private:
    // Where the current wait comes from: a menu (its own key polls included), another key read,
    // a hold, the report box.
    enum class Hook : std::uint8_t { menu, key, held, report_box };

    void look(bool fresh);
    WaitKind kind_of_wait(const ScreenReading& reading) const;
    const ScreenPrompt* prompt_of(const ScreenReading& reading, WaitKind kind) const;
    void tell_menu(const std::string& title, bool screen_told_whole, bool again);
    void tell_report(bool again);
    void say(std::string text, MessageKind kind);
    void publish(WaitKind kind, bool page_changed);

    Runtime& rt_;
    NarrationSink& sink_;
    WaitBoard board_;
    std::atomic<bool> again_{false};

    // --- Game thread only ---------------------------------------------------------------------
    PageSnapshot page_;
    ScreenReader reader_;  // of page_
    ToldScreen told_screen_;
    std::vector<std::string> screen_messages_;  // what a look tells of the screen

    // The current wait.
    Hook hook_ = Hook::held;
    std::uint8_t key_head_ = 0;  // the key buffer's head when it began: a key taken moves it
    std::uint64_t box_serial_ = 0;
    std::uint64_t wait_number_ = 0;

    // The menu of the last menu wait; open until the game takes a key. Its frame (where its
    // first option stands, in the layout it was shown in) is told as the menu, never as text.
    bool menu_open_ = false;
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
