// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program without a window: a Runtime, the game thread, and a pump thread that does what
// the main loop does besides rendering (the tone-queue step and the close request). The test
// thread plays the event thread's part for the keyboard: it presses keys through the key-event
// functions and reads the page cells directly.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "console/keyboard/sdl_key_numbers.h"
#include "runtime/runtime.h"
#include "tests/support/decoded_screen.h"

namespace newcomer::testing {

// SDL 1.2 key numbers the tests press: the keyboard's own (checked against SDL's at build time).
namespace sdlk = newcomer::sdl_key;

class HeadlessProgram {
  public:
    // `empty_key_poll`: how long a key read of the game that finds no key sleeps (key_reads.h).
    explicit HeadlessProgram(std::chrono::milliseconds empty_key_poll = KeyReads::kEmptyPollWait);
    ~HeadlessProgram();

    Runtime rt;
    std::atomic<std::uint32_t> ticks{0};  // the clock the runtime reads, in milliseconds
    // Whether the pump advances `ticks`; a test that needs the clock to stand still (a game
    // seeded from a known time of day) clears it before start().
    std::atomic<bool> clock_running{true};

    // Starts the game thread running `game` (the adventure by default) and the pump thread.
    void start(std::function<void(Runtime&)> game = {});

    // Presses and releases one key: SDL key number and the character it types (0 for none).
    void tap(std::uint32_t sdl_key, std::uint32_t unicode = 0);
    void tap_char(char c);  // a printable character key, by its character

    // The screen as the window would show it: the page on display, with the error report box in
    // front while one is open, drawn and read back into cells (drawn_screen.h).
    std::optional<DecodedScreen> screen(Layout layout = Layout::any);

    // Screen contents (1-based row and column).
    std::string row(int r) const;                         // the characters of row r
    std::string text_at(int r, int c, int length) const;  // `length` characters from (r, c)
    std::uint8_t attr(int r, int c) const;

    // Stops the program as the window's close button would, waits for the game thread to end,
    // and returns whether it ended.
    bool stop(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    bool game_ended() const { return game_ended_.load(std::memory_order_acquire); }

  private:
    std::thread game_thread_;
    std::thread pump_thread_;
    std::atomic<bool> pump_stop_{false};
    std::atomic<bool> game_ended_{false};
};

}  // namespace newcomer::testing
