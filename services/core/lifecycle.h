// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The lifecycle flags shared by the event thread and the game thread, the statement check,
// raising and reporting errors, and the game thread's final stop.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "services/core/error_messages.h"
#include "services/core/give_way.h"
#include "services/core/message_box.h"
#include "services/core/wait_observer.h"
#include "services/core/waker.h"

namespace newcomer {

// Thrown by Lifecycle::end() to leave the game logic for good. It is deliberately not a
// std::exception, so that nothing but the game thread's entry function catches it.
struct GameThreadExit {};

// Bits of suspend_program.
inline constexpr std::uint8_t kSuspendPause = 1;  // the Pause key holds the game
inline constexpr std::uint8_t kSuspendMusic = 2;  // a foreground tune holds the game

class Lifecycle {
  public:
    // --- Shared flags -------------------------------------------------------------------------
    std::atomic<bool> statement_check{false};  // the game must look at the flags below
    std::atomic<bool> stop_program{false};     // the program is shutting down
    std::atomic<bool> close_program{false};    // asks the event thread to shut down
    std::atomic<std::uint8_t> suspend_program{0};
    std::atomic<int> new_error{0};  // the pending error, 0 for none
    std::atomic<unsigned> ercl{0};  // line of the statement check that reports it
    std::atomic<std::uint32_t> exit_ok{0};
    std::atomic<int> autodisplay{1};
    std::atomic<int> exit_status{0};  // the process's exit status once it shuts down

    Waker waker;         // ends idle waits early
    MessageBoxSlot box;  // the modal error report

    // --- Game thread ---------------------------------------------------------------------------
    // The statement check made after every statement of the game logic.
    void check(unsigned line) {
        if (statement_check.load(std::memory_order_acquire)) evnt(line);
    }
    void evnt(unsigned line);

    // Raises an error; the first pending error wins. Callable from the game thread.
    void error(ErrorNumber error);
    // The same, with what the error concerns ("9.TXT in /usr/lib/games/newcomer"), which the
    // report's line on standard error adds; the box in the window shows the error alone.
    void error(ErrorNumber error, std::string concerning);
    bool error_pending() const { return new_error.load(std::memory_order_relaxed) != 0; }

    // Leaves the game logic for good once the program is being stopped.
    [[noreturn]] void end();

    // Ends the game thread at once when the program is being stopped; used by every wait.
    void stop_point() {
        if (stop_program.load(std::memory_order_acquire)) end();
    }

    // Sleeps at most `timeout`, waking early on a stored key, a raised statement-check flag or
    // a stop request.
    void idle(std::chrono::milliseconds timeout) { waker.wait_since(waker.generation(), timeout); }
    void idle_since(std::uint64_t generation, std::chrono::milliseconds timeout) {
        waker.wait_since(generation, timeout);
    }

    // Start-up, where the game and the event side share one thread: every wait of the game,
    // the report box's included, gives way through `give_way` (see give_way.h).
    void set_give_way(const GiveWay& give_way) {
        waker.set_give_way(give_way);
        box.set_give_way(give_way);
    }

    // Start-up, before the game thread starts: `observer` (or nobody, nullptr) is told each time
    // the game thread waits (see wait_observer.h).
    void set_wait_observer(WaitObserver* observer) {
        wait_observer_ = observer;
        box.set_wait_observer(observer);
    }
    // A pass of a wait of the game thread, told to the wait observer if there is one.
    void waiting(GameWait wait) {
        if (wait_observer_ != nullptr) wait_observer_->game_waits(wait);
    }

    // Marks the calling thread as the game thread (critical errors end the program differently
    // on it).
    void set_game_thread() { game_thread_ = std::this_thread::get_id(); }

    // --- Either thread ------------------------------------------------------------------------
    void raise_statement_check() {
        statement_check.store(true, std::memory_order_release);
        waker.notify();
    }
    void set_suspend(std::uint8_t bits) {
        suspend_program.fetch_or(bits, std::memory_order_acq_rel);
        raise_statement_check();
    }
    void clear_suspend(std::uint8_t bits) {
        suspend_program.fetch_and(static_cast<std::uint8_t>(~bits), std::memory_order_acq_rel);
        waker.notify();
    }
    void request_close() {
        close_program.store(true, std::memory_order_release);
        waker.notify();
    }

    // Ends the program with `status` (the audio device cannot be opened, for one). On the game
    // thread this asks the event thread for an orderly shutdown and ends the game thread.
    [[noreturn]] void exit_program(int status);

    // --- Event thread -------------------------------------------------------------------------
    // First step of the shutdown: the game thread ends at its next check or wait.
    void request_stop() {
        stop_program.store(true, std::memory_order_release);
        raise_statement_check();
        box.interrupt();
    }

    // The text of the report box for the pending error, as shown to the player.
    static std::string report_caption(int number);
    static std::string report_text(unsigned line, int number);

  private:
    void fix_error();
    [[noreturn]] void critical_error(int n);

    std::thread::id game_thread_{};
    std::string concerning_;  // game thread only: what the pending error concerns, if told
    WaitObserver* wait_observer_ = nullptr;  // set before the game thread starts
};

}  // namespace newcomer
