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
    Waker waker;         // ends idle waits early
    MessageBoxSlot box;  // the modal error report

    // --- Either thread: the shared flags, read ------------------------------------------------
    // The game must look at the flags at its next statement check.
    bool check_raised() const { return statement_check_.load(std::memory_order_acquire); }
    // The program is shutting down: the game ends at its next check or wait.
    bool stopping() const { return stop_program_.load(std::memory_order_acquire); }
    // The event thread is asked to shut the program down.
    bool close_requested() const { return close_program_.load(std::memory_order_acquire); }
    // What holds the game at its statement check (kSuspendPause, kSuspendMusic); 0 for nothing.
    std::uint8_t suspended() const { return suspend_program_.load(std::memory_order_acquire); }
    // The pending error (`new_error`), 0 for none, and the line of the check that reported the
    // last one (`ercl`).
    int pending_error() const { return new_error_.load(std::memory_order_relaxed); }
    bool error_pending() const { return pending_error() != 0; }
    unsigned error_line() const { return ercl_.load(std::memory_order_relaxed); }
    // 1 while the main loop renders by itself; 1 from the start, and never cleared here.
    int autodisplay() const { return autodisplay_.load(std::memory_order_relaxed); }
    // The process's exit status once it shuts down.
    int exit_status() const { return exit_status_.load(std::memory_order_relaxed); }

    // --- Game thread ---------------------------------------------------------------------------
    // The statement check made after every statement of the game logic.
    void check(unsigned line) {
        if (check_raised()) evnt(line);
    }
    void evnt(unsigned line);

    // Raises an error; the first pending error wins. Callable from the game thread.
    void error(ErrorNumber error);
    // The same, with what the error concerns ("9.TXT in /usr/lib/games/newcomer"), which the
    // report's line on standard error adds; the box in the window shows the error alone.
    void error(ErrorNumber error, std::string concerning);
    // The pending error dealt with, as a report answered Yes leaves it: the game goes on.
    void clear_error() { new_error_.store(0, std::memory_order_relaxed); }
    // The closing prompt: the main loop renders by itself from now on.
    void set_autodisplay(int value) { autodisplay_.store(value, std::memory_order_relaxed); }

    // Leaves the game logic for good once the program is being stopped.
    [[noreturn]] void end();

    // Ends the game thread at once when the program is being stopped; used by every wait.
    void stop_point() {
        if (stopping()) end();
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
        statement_check_.store(true, std::memory_order_release);
        waker.notify();
    }
    void set_suspend(std::uint8_t bits) {
        suspend_program_.fetch_or(bits, std::memory_order_acq_rel);
        raise_statement_check();
    }
    void clear_suspend(std::uint8_t bits) {
        suspend_program_.fetch_and(static_cast<std::uint8_t>(~bits), std::memory_order_acq_rel);
        waker.notify();
    }
    void request_close() {
        close_program_.store(true, std::memory_order_release);
        waker.notify();
    }

    // Ends the program with `status` (the audio device cannot be opened, for one). On the game
    // thread this asks the event thread for an orderly shutdown and ends the game thread.
    [[noreturn]] void exit_program(int status);

    // --- Event thread -------------------------------------------------------------------------
    // First step of the shutdown: the game thread ends at its next check or wait.
    void request_stop() {
        stop_program_.store(true, std::memory_order_release);
        raise_statement_check();
        box.interrupt();
    }

    // The text of the report box for the pending error, as shown to the player.
    static std::string report_caption(int number);
    static std::string report_text(unsigned line, int number);

  private:
    void fix_error();
    [[noreturn]] void critical_error(int n);

    // The shared flags, each one word written by a single store and read by a single load. A
    // flag that publishes something is stored with release and loaded with acquire.
    std::atomic<bool> statement_check_{false};
    std::atomic<bool> stop_program_{false};
    std::atomic<bool> close_program_{false};
    std::atomic<std::uint8_t> suspend_program_{0};
    std::atomic<int> new_error_{0};
    std::atomic<unsigned> ercl_{0};
    std::atomic<int> autodisplay_{1};
    std::atomic<int> exit_status_{0};

    std::thread::id game_thread_{};
    std::string concerning_;  // game thread only: what the pending error concerns, if told
    WaitObserver* wait_observer_ = nullptr;  // set before the game thread starts
};

}  // namespace newcomer
