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
// test watches too); destroy it only after the game has ended. It tells on the game thread, on
// a thread of its own, or when the front end asks (Telling below), with the same messages in the
// same order.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "narration/narration_sink.h"
#include "narration/sighting.h"
#include "narration/sighting_queue.h"
#include "narration/teller.h"
#include "narration/wait_board.h"
#include "narration/wait_state.h"
#include "services/core/wait_observer.h"

namespace newcomer {

class Runtime;

// Where the narration reads the screen into words and tells them.
enum class Telling : std::uint8_t {
    // On the game thread, at the wait itself: the sink hears each message before the game
    // goes on (a page without threads, tests that want each message at its wait).
    on_the_game_thread,
    // On a thread of the narration's own: the game thread only copies what it sees at a wait
    // (the page's characters, the menu, the report box) and goes on; the narration's thread
    // looks for them every few milliseconds and tells them to the sink, in order.
    on_its_own_thread,
    // When the front end asks (tell_waiting()): the game thread only copies, as with a thread
    // of its own, and the front end tells what waits when it has the time (the page, whose one
    // thread runs the game too, once the game has given way): the reading is off the game's
    // path from a key to its answer.
    when_asked,
};

class Narrator final : public GameObserver, public WaitObserver {
  public:
    Narrator(Runtime& rt, NarrationSink& sink, Telling telling = Telling::on_the_game_thread);
    // With its own thread: tells what was still waiting to be told, then ends the thread.
    ~Narrator() override;
    Narrator(const Narrator&) = delete;
    Narrator& operator=(const Narrator&) = delete;

    // The longest the narration's own thread leaves a sighting waiting while the game is
    // played: the delay it adds to a message. The game thread wakes it at once only when half
    // of the queue waits, or when the thread rests: after kRestAfterMs without a sighting it
    // stops looking (a game left waiting costs nothing), and the next sighting wakes it.
    static constexpr int kLookEveryMs = 10;
    static constexpr int kRestAfterMs = 1000;

    // Any thread: whether the narration's own thread rests until the next sighting.
    bool resting() const { return resting_.load(std::memory_order_acquire); }

    // Telling::when_asked, one thread at a time (the page's, between the game's waits): tells
    // what the game thread has copied since the last call, in order; false when nothing waited
    // (and always with another way of telling).
    bool tell_waiting();
    // Telling::when_asked, the game's thread: whether a sighting waits to be told.
    bool sightings_waiting() { return queue_ && queue_->waiting(); }

    // Any thread (the event thread, on a key of the front end's own): the whole screen is told
    // again, and what the game waits for, at once if the game waits, else when it next does.
    void tell_screen_again();

    // Any thread: the state of the wait as last published, and a count that grows with each
    // change of it.
    WaitState wait_state() const { return board_.read(); }
    std::uint64_t wait_state_changes() const { return board_.changes(); }

    // Game thread: the waits begun so far (each message carries the number of its wait).
    std::uint64_t waits_begun() const { return wait_number_; }

    // --- Game thread: the game's observers --------------------------------------------------
    void menu_waiting(const MenuView& menu) override;
    void menu_key_taken() override;
    void game_waits(GameWait wait) override;

  private:
    void look(bool fresh);
    void tell_on_own_thread();
    void tell_queued();

    Runtime& rt_;
    const Telling telling_;
    WaitBoard board_;
    Teller teller_;  // the game thread's, or the own thread's alone
    std::atomic<bool> again_{false};

    // --- Game thread only ---------------------------------------------------------------------
    WaitHook hook_ = WaitHook::held;
    // The key buffer's head at the last key read that waited: a key taken moves it. Not known
    // after a menu's wait, where the menu says when it takes a key instead.
    std::uint8_t key_head_ = 0;
    bool key_head_known_ = true;
    bool menu_key_taken_ = false;  // since the last menu wait
    std::uint64_t box_serial_ = 0;
    std::uint64_t wait_number_ = 0;
    // The menu of the last menu wait; open until it takes a key.
    bool menu_open_ = false;
    std::vector<std::string> menu_options_;
    int menu_top_ = 0;
    int menu_column_ = 0;
    int highlighted_ = 0;
    PageWatch page_watch_;
    // The menu as the last sighting holds it: the next carries options only when they differ.
    bool sighted_menu_known_ = false;
    std::vector<std::string> sighted_options_;
    int sighted_top_ = 0;
    int sighted_column_ = 0;
    Sighting sighting_;  // told at once, on the game thread

    // --- With a thread of its own, or when asked ----------------------------------------------
    std::unique_ptr<SightingQueue> queue_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool nudged_ = false;               // the game thread asks for a look now (under mutex_)
    std::atomic<bool> resting_{false};  // the thread waits for a nudge, not looking
    bool ending_ = false;               // (under mutex_)
    std::thread thread_;
};

}  // namespace newcomer
