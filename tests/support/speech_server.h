// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A stand-in for speech-dispatcher: an SSIP server on a Unix socket that answers what the
// program's speech client asks as the real server does, and records what it is asked to say and
// when it is asked to cut speech short. It speaks nothing. A test points the program at it with
// SPEECHD_ADDRESS=address().
//
// It can also misbehave as a real server may: stop answering (stall) or close the connection
// once it has been asked to say a given number of messages.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "narration/narration_sink.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {

class SpeechServer {
  public:
    enum class Fault { none, stall, close };

    // Listens on a socket in a folder of its own. With a fault, the server says the first
    // `after` messages and then stalls or closes the connection.
    explicit SpeechServer(Fault fault = Fault::none, std::size_t after = 0);
    ~SpeechServer();
    SpeechServer(const SpeechServer&) = delete;
    SpeechServer& operator=(const SpeechServer&) = delete;

    // SPEECHD_ADDRESS for a client: "unix_socket:<path>".
    std::string address() const;

    // What it was asked to say, in order, each with cut_short set when a cancel came before it
    // (since the message before).
    std::vector<Message> said() const;
    // When each of them came, in the same order.
    std::vector<std::chrono::steady_clock::time_point> said_at() const;
    // The commands it was sent, one line each, for a failure's message.
    std::vector<std::string> commands() const;
    int connections() const { return connections_.load(); }

  private:
    void serve();
    void talk(int client);
    void record_command(const std::string& line);

    TempFolder folder_;
    std::string path_;
    Fault fault_;
    std::size_t after_;
    int listener_ = -1;
    std::atomic<int> client_{-1};
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<Message> said_;
    std::vector<std::chrono::steady_clock::time_point> said_at_;
    std::vector<std::string> commands_;
    bool cancelled_ = false;
    std::thread thread_;
};

}  // namespace newcomer::testing
