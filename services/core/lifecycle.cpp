// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/core/lifecycle.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "services/core/error_messages.h"
#include "services/core/exit_statuses.h"

namespace newcomer {

void Lifecycle::evnt(unsigned line) {
    // Lowered before the other flags are read: a raise arriving from here on stays up and brings
    // the game back at its next statement.
    statement_check_.store(false, std::memory_order_relaxed);
    for (;;) {
        // Read before the flags are tested, so a notify() that comes between the test and the
        // sleep changes the generation and ends idle_since() at once.
        const std::uint64_t seen = waker.generation();
        if (stopping()) end();
        if (suspended() == 0) break;
        waiting(GameWait::held);
        idle_since(seen, std::chrono::milliseconds(10));
    }
    if (error_pending()) {
        ercl_.store(line, std::memory_order_relaxed);
        fix_error();
    }
}

void Lifecycle::error(ErrorNumber error) {
    const int n = static_cast<int>(error);
    // Does not return, so a critical error ends the program even while another error is pending.
    if (is_critical_error(n)) critical_error(n);
    if (error_pending()) return;
    // 0 stands for no pending error, so a number of 0 or less is stored as 5.
    new_error_.store(n > 0 ? n : static_cast<int>(ErrorNumber::illegal_function_call),
                     std::memory_order_relaxed);
    raise_statement_check();
}

void Lifecycle::error(ErrorNumber error, std::string concerning) {
    // Kept only when this error will become the pending one; otherwise the text would be reported
    // with the earlier error.
    if (!error_pending()) concerning_ = std::move(concerning);
    this->error(error);
}

std::string Lifecycle::report_caption(int number) {
    return "Unhandled Error #" + std::to_string(number);
}

std::string Lifecycle::report_text(unsigned line, int number) {
    return "Line:" + std::to_string(line) + "\n" + std::string(error_message(number)) +
           "\nContinue?";
}

void Lifecycle::fix_error() {
    const int number = pending_error();
    const unsigned line = error_line();
    const bool told = !concerning_.empty();
    std::fprintf(stderr, "newcomer: unhandled error #%d on line %u: %.*s%s%s%s\n", number, line,
                 static_cast<int>(error_message(number).size()), error_message(number).data(),
                 told ? " (" : "", concerning_.c_str(), told ? ")" : "");
    concerning_.clear();
    const auto answer = box.ask(
        {report_caption(number), report_text(line, number), BoxButtons::yes_no}, stop_program_);
    if (!answer) end();  // the window was closed while the box was open
    if (*answer == BoxAnswer::no) {
        // Only asks for the shutdown; end() then holds this thread until the stop flag is set.
        request_close();
        end();
    }
    clear_error();
}

// Polls for the stop flag, sleeping at most 16 ms a pass, and only then throws, so the game thread
// does not unwind before the shutdown has begun.
void Lifecycle::end() {
    for (;;) {
        const std::uint64_t seen = waker.generation();
        if (stopping()) break;
        idle_since(seen, std::chrono::milliseconds(16));
    }
    throw GameThreadExit{};
}

void Lifecycle::exit_program(int status) {
    // Stored before request_close(), whose release store publishes this relaxed one to a thread
    // that sees close_requested().
    exit_status_.store(status, std::memory_order_relaxed);
    if (std::this_thread::get_id() == game_thread_) {
        request_close();
        end();
    }
    // _exit() skips the C library's own flushing and exit handlers.
    std::fflush(stderr);
    _exit(status);
}

void Lifecycle::critical_error(int n) {
    const std::string caption = critical_error_caption(n);
    const std::string_view text = critical_error_text(n);
    std::fprintf(stderr, "newcomer: %s: %.*s\n", caption.c_str(), static_cast<int>(text.size()),
                 text.data());
    if (std::this_thread::get_id() == game_thread_) {
        // On the game thread the box can be shown in the window; the event thread then shuts the
        // program down in order, with status 0.
        box.ask({caption, std::string(text), BoxButtons::ok}, stop_program_);
        request_close();
        end();
    }
    std::fflush(stderr);
    _exit(exit_status::kNormal);
}

}  // namespace newcomer
