// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The narration spoken through speech-dispatcher, the speech service of Linux desktops and
// screen readers (its client library, protocol SSIP).
//
// The narration hands each message over and goes on at once: a speaker thread of its own
// connects to the server, says the messages in order and cuts speech short where a message asks
// for it (after each key of the player), dropping what was still waiting to be said, so that a
// new highlight never queues behind stale ones. Nothing here ever waits for the server on the
// game's or the window's thread. No server, or one that goes away: one line on standard error,
// and the game plays on in silence.
//
// The server is the one the library finds by default, or the one SPEECHD_ADDRESS names
// ("unix_socket:/path" or "inet_socket:host:port").

#include <memory>

#include "narration/narration_sink.h"

namespace newcomer {

class SpokenNarration final : public NarrationSink {
  public:
    // Starts the speaker thread, which connects to the server.
    SpokenNarration();
    // Says nothing more; waits a moment for the speaker thread to close the connection, and
    // leaves it to the end of the process where a stalled server holds it.
    ~SpokenNarration() override;
    SpokenNarration(const SpokenNarration&) = delete;
    SpokenNarration& operator=(const SpokenNarration&) = delete;

    // The narration's thread: queues the message; returns at once.
    void tell(const Message& message) override;

    // Messages kept waiting at most: a stalled server loses the oldest, never the game's time.
    static constexpr std::size_t kMostWaiting = 64;

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace newcomer
