// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/screen_reader/hearing.h"

#include <algorithm>
#include <sstream>

#include "tests/support/poll_until.h"

namespace newcomer::testing {

// Brings a text to the form in which texts are compared: each run of blanks becomes one space, and
// blanks at the start, and spaces and full stops at the end, go. "Tea \n at five. " gives "Tea at
// five"; a text of blanks and full stops alone can end up empty.
std::string spoken_words(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
        out.pop_back();
    return out;
}

Hearing::Hearing(VoiceServer& voice, std::string client)
    : voice_(voice), client_(std::move(client)) {
    mark();
}

void Hearing::mark() {
    // heard() and transcript() take only ids above this count, which relies on ids following the
    // order of arrival from 1: with 5 received, id 6 is the first that counts.
    mark_ = voice_.received();
    marked_at_ = VoiceServer::Clock::now();
}

std::vector<VoiceServer::Utterance> Hearing::heard() const {
    std::vector<VoiceServer::Utterance> out;
    for (VoiceServer::Utterance& utterance : voice_.heard()) {
        if (utterance.id > mark_ && utterance.client == client_)
            out.push_back(std::move(utterance));
    }
    return out;
}

std::vector<std::string> Hearing::words() const {
    std::vector<std::string> out;
    for (const VoiceServer::Utterance& utterance : heard())
        out.push_back(spoken_words(utterance.text));
    return out;
}

namespace {

// Looks afresh every 10 ms at all that the client has said since the mark, so words said before
// the call count too. A match isn't used up: waiting for the same words again finds the same
// utterance unless mark() is called between. `found` gets the earliest match and is left as it was
// on failure.
template <class Matches>
::testing::AssertionResult wait_for(const Hearing& hearing, Matches matches,
                                    std::chrono::milliseconds timeout,
                                    VoiceServer::Utterance* found, std::string_view what) {
    const bool heard = poll_until(
        [&] {
            for (const VoiceServer::Utterance& utterance : hearing.heard()) {
                if (matches(spoken_words(utterance.text))) {
                    if (found != nullptr) *found = utterance;
                    return true;
                }
            }
            return false;
        },
        timeout, std::chrono::milliseconds(10));
    if (heard) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "never heard " << what << "; heard:\n"
                                         << hearing.transcript();
}

}  // namespace

::testing::AssertionResult Hearing::says(std::string_view words, std::chrono::milliseconds timeout,
                                         VoiceServer::Utterance* found) const {
    // Both sides go through spoken_words, so a difference in line breaks or a closing full stop
    // doesn't matter.
    const std::string wanted = spoken_words(words);
    return wait_for(
        *this, [&](const std::string& said) { return said == wanted; }, timeout, found,
        "\"" + wanted + "\"");
}

::testing::AssertionResult Hearing::says_something_with(std::string_view part,
                                                        std::chrono::milliseconds timeout,
                                                        VoiceServer::Utterance* found) const {
    // `part` is searched for as given, in text already brought to single spaces: one holding a
    // line break or two spaces together can never match.
    return wait_for(
        *this, [&](const std::string& said) { return said.find(part) != std::string::npos; },
        timeout, found, "anything with \"" + std::string(part) + "\"");
}

::testing::AssertionResult Hearing::settles(std::chrono::milliseconds quiet_for,
                                            std::chrono::milliseconds timeout) const {
    // The quiet is counted from this call at the earliest and over the whole server, not this
    // client alone. With `quiet_for` at 500 ms and another utterance received at 300 ms, it can't
    // succeed before about 800 ms.
    auto quiet_since = VoiceServer::Clock::now();
    std::size_t received = voice_.received();
    const bool settled = poll_until(
        [&] {
            const auto now = VoiceServer::Clock::now();
            // The count is compared as well because a short utterance could come and end between
            // two looks, 20 ms apart, and leave the server quiet at both.
            if (!voice_.quiet() || voice_.received() != received) {
                received = voice_.received();
                quiet_since = now;
                return false;
            }
            return now - quiet_since >= quiet_for;
        },
        timeout, std::chrono::milliseconds(20));
    if (settled) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the speech never came to rest; heard:\n"
                                         << transcript();
}

std::string Hearing::transcript() const {
    std::ostringstream out;
    // Takes every client's utterances since the mark, unlike heard(), so that a failure shows what
    // the others said meanwhile.
    for (const VoiceServer::Utterance& utterance : voice_.utterances()) {
        if (utterance.id <= mark_) continue;
        // An utterance that never began is timed by when it was queued.
        const auto at = std::chrono::duration_cast<std::chrono::milliseconds>(
            (utterance.began ? *utterance.began : utterance.queued) - marked_at_);
        out << "  " << at.count() << " ms  " << utterance.client << " (" << utterance.priority
            << ", " << to_string(utterance.ending)
            << (utterance.ended_by.empty() || utterance.ended_by == utterance.client
                    ? std::string()
                    : " by " + utterance.ended_by)
            << "): " << utterance.text << "\n";
    }
    return out.str();
}

}  // namespace newcomer::testing
