// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/speech_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cctype>

#include "tests/support/unix_socket.h"

namespace newcomer::testing {
namespace {

// Serves SSIP on a Unix socket from one background thread, one client at a time. The constructor
// starts the thread in serve(), which hands each accepted connection to talk(); that reads
// commands line by line, answers them and stores the texts to be spoken. The records and the
// cancel flag are shared with the test's thread under mutex_, while client_ and stopping_ are
// atomics through which the destructor gets the thread out of a blocking accept or recv.
bool send_text(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads one line ended by CR LF, without its end; false at the end of the connection.
bool read_line(int fd, std::string& pending, std::string& line) {
    for (;;) {
        // One recv may bring part of a line or several lines, so what follows the first CR LF
        // stays in `pending` for the next call: "A\r\nB" gives "A" and keeps "B". The caller must
        // therefore pass the same `pending` for the whole connection.
        const std::size_t end = pending.find("\r\n");
        if (end != std::string::npos) {
            line = pending.substr(0, end);
            pending.erase(0, end + 2);
            return true;
        }
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        pending.append(buffer, static_cast<std::size_t>(n));
    }
}

// A command as the server reads it: SSIP's words are the same in either case.
std::string upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The answer the real server gives to a command it accepts; enough for the client library.
std::string answer(const std::string& command) {
    if (command.rfind("SET ", 0) == 0) return "200 OK SET\r\n";
    if (command.rfind("CANCEL", 0) == 0) return "210 OK CANCELED\r\n";
    if (command.rfind("STOP", 0) == 0) return "210 OK STOPPED\r\n";
    // In a reply of several lines a hyphen after the code means more follows, and a space marks
    // the last line.
    if (command == "HISTORY GET CLIENT_ID") return "240-1\r\n240 OK CLIENT ID SENT\r\n";
    if (command == "QUIT") return "231 HAPPY HACKING\r\n";
    return "200 OK\r\n";
}

}  // namespace

SpeechServer::SpeechServer(Fault fault, std::size_t after)
    : path_((folder_.path() / "speechd.sock").string()), fault_(fault), after_(after) {
    listener_ = listening_unix_socket(path_, 4, "the stand-in speech server");
    // Started last, since serve() accepts on listener_ at once.
    thread_ = std::thread([this] { serve(); });
}

SpeechServer::~SpeechServer() {
    // Set before the shutdowns, so that serve() finds it set when they wake it. The listener is
    // closed only after the join, while no thread can still be using its descriptor.
    stopping_.store(true);
    ::shutdown(listener_, SHUT_RDWR);
    if (const int client = client_.load(); client >= 0) ::shutdown(client, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

std::string SpeechServer::address() const {
    return "unix_socket:" + path_;
}

std::vector<Message> SpeechServer::said() const {
    std::lock_guard lock(mutex_);
    return said_;
}

std::vector<std::chrono::steady_clock::time_point> SpeechServer::said_at() const {
    std::lock_guard lock(mutex_);
    return said_at_;
}

std::vector<std::string> SpeechServer::commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

void SpeechServer::record_command(const std::string& line) {
    std::lock_guard lock(mutex_);
    commands_.push_back(line);
    // The flag holds until the next message is stored: after CANCEL, SPEAK, SPEAK the first
    // message is marked as cut short and the second is not. STOP leaves it alone.
    if (upper(line).rfind("CANCEL", 0) == 0) cancelled_ = true;
}

void SpeechServer::serve() {
    while (!stopping_.load()) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        connections_.fetch_add(1);
        client_.store(client);
        // Covers a client accepted while the destructor runs. The destructor sets stopping_ before
        // it reads client_, and this thread stores client_ before it reads stopping_, so at least
        // one of the two shuts the socket down and the join cannot hang on this client.
        if (stopping_.load()) ::shutdown(client, SHUT_RDWR);
        talk(client);
        client_.store(-1);
        ::close(client);
    }
}

void SpeechServer::talk(int client) {
    std::string pending, line;
    while (read_line(client, pending, line)) {
        record_command(line);
        if (upper(line) != "SPEAK") {
            if (!send_text(client, answer(upper(line)))) return;
            continue;
        }
        if (!send_text(client, "230 OK RECEIVING DATA\r\n")) return;
        // The text, line by line, up to a line of one dot; a dot that starts a line is doubled.
        std::string text;
        bool first = true;
        for (;;) {
            // A connection lost in the middle of a text drops that text: nothing is recorded for
            // it.
            if (!read_line(client, pending, line)) return;
            if (line == ".") break;
            // Comes after the test for the lone dot, so a sent ".." becomes the text line "." and
            // does not end the message.
            if (line.rfind("..", 0) == 0) line.erase(0, 1);
            text += (first ? "" : "\n") + line;
            first = false;
        }
        std::size_t count = 0;
        {
            std::lock_guard lock(mutex_);
            said_.push_back(Message{text, MessageKind::screen, cancelled_});
            said_at_.push_back(std::chrono::steady_clock::now());
            cancelled_ = false;
            count = said_.size();
        }
        // The count includes the message just stored: with after_ at 2 the first is answered, and
        // the second is recorded but gets no reply. An after_ of 0 acts on the first message, as 1
        // does. The count runs across connections, so a client that reconnects meets the fault
        // again at its next message.
        if (fault_ != Fault::none && count >= after_) {
            if (fault_ == Fault::close) return;
            // Stalled: reads on, answers nothing, until the test ends.
            while (read_line(client, pending, line))
                record_command(line);
            return;
        }
        if (!send_text(client, "225-" + std::to_string(count) + "\r\n225 OK MESSAGE QUEUED\r\n"))
            return;
    }
}

}  // namespace newcomer::testing
