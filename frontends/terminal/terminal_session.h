// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The terminal the program plays in, from the moment curses takes it over to the moment it is
// given back as it was: raw keys (Ctrl+C is a key, not a signal), no echo, the keypad's keys
// read whole, Escape read alone after 25 ms; colours and the character set found out.
//
// While the session is open, what the program writes to standard error (its error reports, the
// audio library's complaints) would land in the middle of the picture: where standard error is
// the terminal, it is held in a file and written out once the terminal is given back.
//
// SIGTERM, SIGHUP and SIGINT end the program as the desktop's window closing does: they raise a
// flag that the main loop reads.
//
// Event thread only.

#include <chrono>
#include <cstdio>

#include "frontends/terminal/cell_colours.h"
#include "frontends/terminal/cell_text.h"

struct screen;  // curses' SCREEN

namespace newcomer {

class TerminalSession {
  public:
    TerminalSession() = default;
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    // Takes the terminal over. False, with the terminal untouched, when standard input and
    // output are not both a terminal or curses cannot use it.
    bool open();
    // Gives the terminal back as it was and writes out what standard error held. Done once;
    // the destructor does it too.
    void close();

    // Whether SIGTERM, SIGHUP or SIGINT has come since open().
    static bool signalled();

    // Waits at most `timeout` for the terminal to send something; true as soon as it has. A
    // signal ends the wait early, with false; a terminal hung up or closed sends nothing, and the
    // whole wait is slept.
    static bool wait_for_input(std::chrono::milliseconds timeout);

    TerminalCharset charset() const { return charset_; }
    TerminalColours colours() const { return colours_; }

  private:
    void hold_standard_error();
    void release_standard_error();

    bool open_ = false;
    screen* screen_ = nullptr;
    TerminalCharset charset_ = TerminalCharset::ascii;
    TerminalColours colours_ = TerminalColours::none;
    std::FILE* held_errors_ = nullptr;  // where standard error goes while the session is open
    int saved_error_fd_ = -1;           // the real standard error meanwhile
};

}  // namespace newcomer
