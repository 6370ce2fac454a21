// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a player hears, as the stand-in speech server heard it, from a mark on: the tests wait
// for Orca's words (or a program's) as a blind player listens for them, and press the next key
// only once they have come.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "tests/screen_reader/voice_server.h"

namespace newcomer::testing {

// A text as compared: runs of blanks as one, without the full stop Orca ends the presentation
// of an object with.
std::string spoken_words(std::string_view text);

class Hearing {
  public:
    // Listens to one client of the server ("Orca", "newcomer"), from now on.
    Hearing(VoiceServer& voice, std::string client);

    // From now on.
    void mark();
    VoiceServer::Clock::time_point marked_at() const { return marked_at_; }

    // The client's messages since the mark that began to be said, in that order.
    std::vector<VoiceServer::Utterance> heard() const;
    // Their words (spoken_words).
    std::vector<std::string> words() const;

    // Waits until the client has begun to say `words` (compared as spoken_words) since the
    // mark; the utterance is `*found` then.
    ::testing::AssertionResult says(std::string_view words,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                    VoiceServer::Utterance* found = nullptr) const;
    // The same for an utterance that holds `part`.
    ::testing::AssertionResult says_something_with(
        std::string_view part, std::chrono::milliseconds timeout = std::chrono::seconds(30),
        VoiceServer::Utterance* found = nullptr) const;
    // Waits until the server has said everything and stayed quiet for `quiet_for`.
    ::testing::AssertionResult settles(
        std::chrono::milliseconds quiet_for = std::chrono::milliseconds(1500),
        std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;

    // Everything since the mark, every client, one line each with how it ended, for a
    // failure's message.
    std::string transcript() const;

  private:
    VoiceServer& voice_;
    std::string client_;
    std::size_t mark_ = 0;
    VoiceServer::Clock::time_point marked_at_{};
};

}  // namespace newcomer::testing
