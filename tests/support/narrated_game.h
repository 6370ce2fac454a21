// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A game played on the program without a window with the narration on: every message it tells
// recorded in order, and keys pressed one at a time, each only once the game waits for it (as
// the narration's wait state says), so that what is told is the same on every run.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "narration/narrator.h"
#include "tests/support/game_session.h"
#include "tests/support/key_script.h"
#include "tests/support/screen_map.h"

namespace newcomer::testing {

// Records every message, and whether each came on one thread (the game thread, or the
// narration's own).
class RecordingSink : public NarrationSink {
  public:
    void tell(const Message& message) override;

    std::vector<Message> messages() const;
    std::size_t count() const;
    // Whether every message so far came on the same thread.
    bool one_thread() const;

  private:
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
    std::optional<std::thread::id> thread_;
    bool other_thread_ = false;
};

// The page a screen map shows, as the narration reads it (every row changed).
PageSnapshot page_of(const ScreenMap& map, std::uint32_t generation = 1);

// The game's own text files (data/9.TXT and 9.STY, the ones the program plays), or the
// session's numbered lines.
enum class TextFiles { game, numbered };

class NarratedGame {
  public:
    explicit NarratedGame(TextFiles files = TextFiles::game,
                          Telling telling = Telling::on_the_game_thread);
    // Stops the game before the narration goes.
    ~NarratedGame();

    GameSession session;
    RecordingSink sink;
    Narrator narrator;

    // Starts the game (the clock standing at noon) and waits for its first wait.
    ::testing::AssertionResult start();
    // Starts steps of the test's own on the game thread instead of the game (they may end by the
    // game thread's exit), narrated as the game would be.
    void start_own(std::function<void(Runtime&)> steps);

    // Waits until the game waits for the player in a wait begun after wait number `after`;
    // nothing when it does not (or the game has ended).
    std::optional<WaitState> wait_after(std::uint64_t after);
    // The wait the game is in now (after start() or the last key).
    WaitState wait() const { return narrator.wait_state(); }

    // Presses one key while the game waits for one, then waits until the game waits again (or
    // has ended): what the key did has been told.
    ::testing::AssertionResult press(std::uint32_t sdl_key, std::uint32_t unicode = 0);
    ::testing::AssertionResult press_char(char c);
    // Answers the open report box, then waits as press() does.
    ::testing::AssertionResult answer(BoxAnswer answer);
    // Plays a script as GameSession::play does: a number chooses that option of the menu, "K"
    // passes a "PRESS ANY KEY" prompt.
    ::testing::AssertionResult play(const Script& script);

    // Messages as transcript lines (transcript.h).
    std::vector<std::string> transcript() const;

  private:
    ::testing::AssertionResult after_key(std::uint64_t before);
};

}  // namespace newcomer::testing
