// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A stand-in for speech-dispatcher that behaves as the real server does towards its clients
// (Orca, the desktop program's speech, a browser's own speech): any number of clients at once on
// a Unix socket, speaking SSIP; each message queued by its priority and said by one voice that
// takes the time a voice takes (a few milliseconds a character); the events a client asks for
// (BEGIN when a message starts, END when it has been said, CANCEL when it is cut short); and
// the priorities' rules between clients: `message` waits its turn and cuts `text` short,
// `text` cuts the `text` before it short, `important` cuts everything else short, a
// `notification` is dropped while anything else speaks. CANCEL and STOP act on the client's own
// messages. Nothing is heard: the test reads what was said, when, and how it ended.
//
// A client that asked for no events gets none, as with the real server; a client that never
// hears the END of its messages would wait for ever (Orca's reading of a page goes on from one
// END to the next).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

namespace newcomer::testing {

// How long the voice takes for each character, and at least for any message: a quick voice,
// several times a real one's pace, so that tests take seconds, and still long enough that a
// key can come while it speaks.
struct VoicePace {
    std::chrono::microseconds per_character{std::chrono::milliseconds(6)};
    std::chrono::milliseconds least{std::chrono::milliseconds(60)};
};

class VoiceServer {
  public:
    using Clock = std::chrono::steady_clock;

    using Voice = VoicePace;

    enum class Ending : std::uint8_t {
        waiting,    // queued, not said yet
        speaking,   // being said
        said,       // said to its end
        cut_short,  // cut short while being said (a CANCEL or STOP, or a message of a priority
                    // that cuts it short)
        dropped,    // never said: cancelled while it waited, or dropped by the priorities
    };

    struct Utterance {
        std::uint64_t id = 0;
        std::string client;    // the application part of the client's name: "Orca", "newcomer"
        std::string priority;  // "important", "message", "text", "notification", "progress"
        std::string text;      // without the SSML markup
        Clock::time_point queued{};
        std::optional<Clock::time_point> began;
        std::optional<Clock::time_point> ended;
        Ending ending = Ending::waiting;
        std::string ended_by;  // cut short or dropped: the client whose message or command did it
    };

    explicit VoiceServer(Voice voice = {});
    ~VoiceServer();
    VoiceServer(const VoiceServer&) = delete;
    VoiceServer& operator=(const VoiceServer&) = delete;

    // SPEECHD_ADDRESS for a client: "unix_socket:<path>".
    std::string address() const;

    // Every message received, in the order received.
    std::vector<Utterance> utterances() const;
    // The messages that began to be said, in the order they began: what a player heard.
    std::vector<Utterance> heard() const;
    // Whether nothing is being said and nothing waits.
    bool quiet() const;
    // The number of messages received so far: a mark to read what came after it.
    std::size_t received() const;
    // The clients connected now, by their application names.
    std::vector<std::string> clients() const;

  private:
    struct Client;
    struct Queued;

    void accept_clients();
    void talk(const std::shared_ptr<Client>& client);
    void speak();
    // Under mutex_: a message arrives, by the rules of its priority.
    void arrive(const std::shared_ptr<Client>& client, std::string text);
    // Under mutex_: ends utterance `index` and tells its client; `by` is the client that cut it
    // short or dropped it.
    void finish(std::size_t index, Ending ending, const Client* by = nullptr);
    // Under mutex_: `owner`'s speech stopped (and what waits of it dropped) by `by`.
    void cancel_own(const std::shared_ptr<Client>& owner, bool also_waiting, const Client& by);

    Voice voice_;
    TempFolder folder_;
    std::string path_;
    int listener_ = -1;
    int wake_pipe_[2] = {-1, -1};

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<Utterance> utterances_;
    std::vector<std::shared_ptr<Client>> owners_;  // of each utterance
    std::deque<std::size_t> waiting_;              // indices, in the order they will be said
    std::optional<std::size_t> speaking_;
    std::vector<std::size_t> heard_;
    std::vector<std::shared_ptr<Client>> clients_;
    std::uint64_t next_client_id_ = 1;

    std::thread voice_thread_;
    std::thread accept_thread_;
    std::vector<std::thread> client_threads_;
};

const char* to_string(VoiceServer::Ending ending);

}  // namespace newcomer::testing
