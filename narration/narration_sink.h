// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The messages the narration tells and the sink a front end gives it to carry them (speech, a
// page's log, a test's transcript).

#include <cstdint>
#include <string>

namespace newcomer {

// What a message tells; a front end may carry kinds differently (the page shows the highlight
// in its listbox as well as in its log).
enum class MessageKind : std::uint8_t {
    screen,     // words of the screen: a frame, a line of text, the place, an item, the strength
    options,    // a menu's options, listed when it starts waiting: "OPTIONS: GO NORTH, CRY"
    highlight,  // the highlighted option: "GO NORTH, 1 of 3"
    prompt,     // what a key wait asks for: "PRESS ANY KEY", "QUIT (Y/N)", ...
    report,     // the report box: its caption, its lines, its answers
};

struct Message {
    std::string text;  // UTF-8, one line: no control characters, no line breaks
    MessageKind kind = MessageKind::screen;
    // Speech still going (of earlier messages) is cut short before this one is told: the first
    // message after each key of the player, so a new highlight never queues behind stale ones.
    bool cut_short = false;
    // The wait whose look told it (WaitState::wait_number).
    std::uint64_t wait_number = 0;
};

class NarrationSink {
  public:
    virtual ~NarrationSink() = default;
    // Called in order on one thread: the game thread while the game waits, or the narration's
    // own thread (narrator.h). Must return at once: never block, never wait for speech or for
    // another thread (hand the message to a queue of your own). On the game thread the game
    // goes on only when this returns.
    virtual void tell(const Message& message) = 0;
};

}  // namespace newcomer
