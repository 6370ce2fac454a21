// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_session.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <clocale>
#include <csignal>
#include <cstring>

#include "services/core/platform.h"

namespace newcomer {
namespace {

// Set by the signal handler, read by the main loop. The handler may run on any of the program's
// threads (the game's, the audio's), so the flag is an atomic; a lock-free one is safe to set in
// a handler.
std::atomic<bool> g_signalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void on_end_signal(int) {
    g_signalled.store(true, std::memory_order_relaxed);
}

// Escape alone acts after this long; the keys that send sequences starting with it come faster.
constexpr int kEscapeDelayMs = 25;

TerminalColours colours_available() {
    if (!has_colors() || start_color() == ERR) return TerminalColours::none;
    // The terminal's default colours become the PC's light grey on black (colour pair 0).
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    if (COLORS >= 16 && COLOR_PAIRS >= pair_count(TerminalColours::sixteen))
        return TerminalColours::sixteen;
    if (COLORS >= 8 && COLOR_PAIRS >= pair_count(TerminalColours::eight))
        return TerminalColours::eight;
    return TerminalColours::none;
}

void make_pairs(TerminalColours colours) {
    for (int pair = 1; pair < pair_count(colours); ++pair) {
        const PairColours pc = pair_colours(static_cast<short>(pair));
        init_pair(static_cast<short>(pair), static_cast<short>(pc.foreground),
                  static_cast<short>(pc.background));
    }
}

}  // namespace

TerminalSession::~TerminalSession() {
    close();
}

bool TerminalSession::signalled() {
    return g_signalled.load(std::memory_order_relaxed);
}

bool TerminalSession::wait_for_input(std::chrono::milliseconds timeout) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (::poll(&input, 1, static_cast<int>(timeout.count())) <= 0) return false;
    if ((input.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return true;
    // The terminal is gone (its SIGHUP ends the program) or standard input was closed: nothing
    // will come, and poll would say so at once every time, so the wait is slept out.
    platform::sleep_ms(static_cast<std::uint32_t>(timeout.count()));
    return false;
}

bool TerminalSession::open() {
    if (open_) return true;
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) return false;
    // The character set only: numbers are still written as the C locale writes them.
    std::setlocale(LC_CTYPE, "");
    charset_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? TerminalCharset::unicode
                                                               : TerminalCharset::ascii;
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) return false;
    set_escdelay(kEscapeDelayMs);
    open_ = true;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    colours_ = colours_available();
    make_pairs(colours_);

    struct sigaction action {};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    for (const int signal : std::array{SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
    hold_standard_error();
    return true;
}

void TerminalSession::close() {
    if (!open_) return;
    open_ = false;
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    release_standard_error();
}

void TerminalSession::hold_standard_error() {
    if (isatty(STDERR_FILENO) == 0) return;
    held_errors_ = std::tmpfile();
    if (held_errors_ == nullptr) return;
    saved_error_fd_ = dup(STDERR_FILENO);
    if (saved_error_fd_ < 0 || dup2(fileno(held_errors_), STDERR_FILENO) < 0) {
        std::fclose(held_errors_);
        held_errors_ = nullptr;
    }
}

void TerminalSession::release_standard_error() {
    if (held_errors_ == nullptr) return;
    std::fflush(stderr);
    dup2(saved_error_fd_, STDERR_FILENO);
    ::close(saved_error_fd_);
    std::rewind(held_errors_);
    std::array<char, 4096> chunk{};
    std::size_t read = 0;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), held_errors_)) > 0) {
        if (write(STDERR_FILENO, chunk.data(), read) < 0) break;
    }
    std::fclose(held_errors_);
    held_errors_ = nullptr;
}

}  // namespace newcomer
