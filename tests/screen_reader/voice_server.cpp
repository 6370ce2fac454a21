// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/screen_reader/voice_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

#include "tests/support/unix_socket.h"

namespace newcomer::testing {
namespace {

// send() may take only a part, so the rest is sent until nothing is left. MSG_NOSIGNAL turns a
// closed connection into a false result instead of a signal that would end the test program.
bool send_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string upper(std::string_view text) {
    std::string out(text);
    // Through unsigned char, because toupper() is undefined for negative values, which bytes
    // beyond ASCII can be.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> words_of(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // Without a further blank the word runs to the end of the line. Two blanks in a row give
        // end == at, and no empty word is added.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) words.emplace_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// The text of a message: SSML's tags left out and its five entities read.
std::string plain_text(std::string_view ssml) {
    std::string text;
    for (std::size_t i = 0; i < ssml.size(); ++i) {
        if (ssml[i] == '<') {
            const std::size_t end = ssml.find('>', i);
            // A tag that is never closed swallows the rest of the message.
            if (end == std::string_view::npos) break;
            i = end;
            continue;
        }
        if (ssml[i] == '&') {
            static constexpr std::pair<std::string_view, char> kEntities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool matched = false;
            for (const auto& [name, character] : kEntities) {
                if (ssml.substr(i, name.size()) == name) {
                    text += character;
                    // The loop adds the last step itself: for "&lt;" i moves on by 3 here and by 1
                    // there. What was read is not read again, so "&amp;lt;" becomes "&lt;".
                    i += name.size() - 1;
                    matched = true;
                    break;
                }
            }
            // An ampersand that begins none of the five is kept as it stands.
            if (matched) continue;
        }
        text += ssml[i];
    }
    const std::size_t first = text.find_first_not_of(" \n\r\t");
    const std::size_t last = text.find_last_not_of(" \n\r\t");
    // Text of blanks alone has no first character to keep and becomes empty.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::size_t characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Leaves out UTF-8's continuation bytes (10xxxxxx), so a letter of two bytes such as 0xC3
        // 0xA9 counts once and does not take twice as long to say.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The priorities a message of `priority` cuts short or drops.
bool cuts(std::string_view priority, std::string_view other) {
    // An important message ends everything but other important ones.
    if (priority == "important") return other != "important";
    // A message or a text ends texts, notifications and progress, but neither messages nor
    // important ones: a new text replaces the text being said, and waits behind a message.
    if (priority == "message" || priority == "text")
        return other == "text" || other == "notification" || other == "progress";
    // Notifications and progress end nothing; arrive() drops them when the voice is busy.
    return false;
}

}  // namespace

const char* to_string(VoiceServer::Ending ending) {
    switch (ending) {
        case VoiceServer::Ending::waiting:
            return "waiting";
        case VoiceServer::Ending::speaking:
            return "speaking";
        case VoiceServer::Ending::said:
            return "said";
        case VoiceServer::Ending::cut_short:
            return "cut short";
        case VoiceServer::Ending::dropped:
            return "dropped";
    }
    return "?";
}

// One connection, shared by its own thread, the list of clients and the owners of its messages, so
// it outlives the connection for as long as a message refers to it.
struct VoiceServer::Client {
    int fd = -1;
    std::uint64_t id = 0;
    // Stays so until the client sets its name; messages keep the name they arrived under.
    std::string name = "?";
    std::string priority = "text";    // the server's default
    bool connected = true;            // (under the server's lock)
    std::vector<std::string> events;  // asked for: "begin", "end", "cancel", ...; or "all"
    std::mutex writing;               // a reply and an event never interleave

    bool wants(std::string_view event) const {
        return std::ranges::find(events, "all") != events.end() ||
               std::ranges::find(events, event) != events.end();
    }
    // May be called with the server's lock held. It takes only `writing` and never the server's
    // lock, so the two are always taken in the same order. A failed send is passed over; the
    // client's thread notices the lost connection when it reads.
    void send(std::string_view text) {
        std::lock_guard lock(writing);
        send_all(fd, text);
    }
};

VoiceServer::VoiceServer(Voice voice)
    : voice_(voice), path_((folder_.path() / "speechd.sock").string()) {
    listener_ = listening_unix_socket(path_, 16, "the stand-in speech server");
    if (::pipe2(wake_pipe_, O_CLOEXEC) != 0) {
        ::close(listener_);
        // A constructor that throws gets no destructor call, so the listener is closed by hand
        // just before.
        throw std::runtime_error("the stand-in speech server has no wake pipe");
    }
    // The threads come last, as they use the listener, the pipe and the lock from their first
    // step.
    voice_thread_ = std::thread([this] { speak(); });
    accept_thread_ = std::thread([this] { accept_clients(); });
}

VoiceServer::~VoiceServer() {
    {
        // The flag and the shutdowns go under one lock. accept_clients() checks the flag under the
        // same lock, so no client can slip in after the loop and leave its thread reading for
        // ever.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (const auto& client : clients_)
            ::shutdown(client->fd, SHUT_RDWR);
    }
    // Wakes the voice, whether it waits for a message or for the end of one.
    changed_.notify_all();
    const char byte = 0;
    // Wakes accept_clients(), whose poll() has no time-out and does not see the flag.
    [[maybe_unused]] const ssize_t written = ::write(wake_pipe_[1], &byte, 1);
    // Joined before the clients' threads, because it is what adds to their list.
    accept_thread_.join();
    voice_thread_.join();
    for (std::thread& thread : client_threads_)
        thread.join();
    // Closed only when all threads have ended; before that, a number could be given out again
    // while a thread still used it.
    for (const auto& client : clients_)
        ::close(client->fd);
    ::close(listener_);
    ::close(wake_pipe_[0]);
    ::close(wake_pipe_[1]);
}

std::string VoiceServer::address() const {
    return "unix_socket:" + path_;
}

// A copy of everything received, whether said, waiting or dropped, in the order of arrival.
std::vector<VoiceServer::Utterance> VoiceServer::utterances() const {
    std::lock_guard lock(mutex_);
    return utterances_;
}

std::vector<VoiceServer::Utterance> VoiceServer::heard() const {
    std::lock_guard lock(mutex_);
    std::vector<Utterance> out;
    // heard_ holds indexes in the order the messages began, so dropped ones that never began are
    // not in it.
    for (const std::size_t index : heard_)
        out.push_back(utterances_[index]);
    return out;
}

bool VoiceServer::quiet() const {
    std::lock_guard lock(mutex_);
    return !speaking_ && waiting_.empty();
}

// Usable as a mark: messages are only ever added, so those that come later have this index or a
// higher one.
std::size_t VoiceServer::received() const {
    std::lock_guard lock(mutex_);
    return utterances_.size();
}

std::vector<std::string> VoiceServer::clients() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& client : clients_) {
        // Clients that have gone stay in the list until the server ends, so they are passed over
        // here.
        if (client->connected) names.push_back(client->name);
    }
    return names;
}

void VoiceServer::accept_clients() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            // A signal only interrupts the wait; any other error ends the accepting.
            if (errno == EINTR) continue;
            return;
        }
        // Looked at before the listener, so that the server's end wins over a new connection.
        if (fds[1].revents != 0) return;
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // The server may have begun to end between poll() and the lock; its destructor has then
        // already gone through the clients.
        if (stopping_) {
            ::close(fd);
            return;
        }
        auto client = std::make_shared<Client>();
        client->fd = fd;
        client->id = next_client_id_++;
        clients_.push_back(client);
        // The thread has its own shared pointer, so the client stays alive for as long as talk()
        // runs.
        client_threads_.emplace_back([this, client] { talk(client); });
    }
}

void VoiceServer::talk(const std::shared_ptr<Client>& client) {
    // Bytes read beyond the current line. One recv() may bring half a line or several, so what is
    // left over is kept for the next call.
    std::string pending;
    const auto read_line = [&](std::string& line) {
        for (;;) {
            if (const std::size_t end = pending.find("\r\n"); end != std::string::npos) {
                line = pending.substr(0, end);
                pending.erase(0, end + 2);
                return true;
            }
            char buffer[4096];
            const ssize_t n = ::recv(client->fd, buffer, sizeof buffer, 0);
            // Zero is a closed connection, which is also what the destructor's shutdown() brings
            // about; below zero is an error. Both end the conversation.
            if (n <= 0) return false;
            pending.append(buffer, static_cast<std::size_t>(n));
        }
    };
    std::string line;
    while (read_line(line)) {
        const std::vector<std::string> words = words_of(line);
        // Commands are compared in capitals, however they were sent. An empty line gives an empty
        // command and gets the plain OK at the end of the loop.
        const std::string command = words.empty() ? std::string() : upper(words[0]);
        if (command == "SPEAK") {
            // The client sends its text only after this reply.
            client->send("230 OK RECEIVING DATA\r\n");
            std::string data;
            bool first = true;
            for (;;) {
                if (!read_line(line)) return;
                // A full stop alone on a line ends the text. A line of the text that begins with
                // one comes with a second in front, so "..." on the wire is "..".
                if (line == ".") break;
                if (line.starts_with("..")) line.erase(0, 1);
                data += (first ? "" : "\n") + line;
                first = false;
            }
            // Held over arrive() and the reply: back() is then surely this message, and the voice,
            // which needs the lock to begin, cannot announce the message before its number has
            // been told.
            std::lock_guard lock(mutex_);
            arrive(client, plain_text(data));
            client->send("225-" + std::to_string(utterances_.back().id) +
                         "\r\n225 OK MESSAGE QUEUED\r\n");
            continue;
        }
        if ((command == "CHAR" || command == "KEY" || command == "SOUND_ICON") &&
            words.size() > 1) {
            std::lock_guard lock(mutex_);
            // A blank cannot come as itself, since words_of() splits there, so the word "space"
            // stands for it.
            arrive(client, words[1] == "space" ? " " : words[1]);
            client->send("225-" + std::to_string(utterances_.back().id) +
                         "\r\n225 OK MESSAGE QUEUED\r\n");
            continue;
        }
        // The second word, whose settings to change, is not read: the change goes to the client
        // that sent it.
        if (command == "SET" && words.size() >= 4) {
            const std::string what = upper(words[2]);
            std::lock_guard lock(mutex_);
            if (what == "CLIENT_NAME") {
                // user:application:component
                const std::vector<std::string> parts = [&] {
                    std::vector<std::string> out;
                    std::size_t at = 0;
                    for (;;) {
                        const std::size_t colon = words[3].find(':', at);
                        // At the last part colon is npos, and the huge length that results simply
                        // takes the rest.
                        out.push_back(words[3].substr(at, colon - at));
                        if (colon == std::string::npos) return out;
                        at = colon + 1;
                    }
                }();
                // "ann:Orca:main" gives "Orca"; a name without colons is taken whole.
                client->name = parts.size() > 1 ? parts[1] : parts[0];
            } else if (what == "PRIORITY") {
                client->priority = std::string(words[3]);
                // Small letters, as cuts() and arrive() compare the priorities that way.
                for (char& c : client->priority)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            } else if (what == "NOTIFICATION" && words.size() >= 5) {
                std::string event = words[3];
                for (char& c : event)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                // Taken out first in either case, so asking twice for an event leaves one entry
                // and "off" needs no more than this.
                std::erase(client->events, event);
                if (upper(words[4]) == "ON") client->events.push_back(event);
            }
            // Settings that are not kept, such as a rate or a voice, get the same answer, so the
            // client carries on.
            client->send("200 OK SET\r\n");
            continue;
        }
        if (command == "CANCEL" || command == "STOP") {
            {
                std::lock_guard lock(mutex_);
                // Only the word ALL reaches other clients' messages; anything else, such as
                // "self", means the sender's own.
                const bool all = words.size() > 1 && upper(words[1]) == "ALL";
                if (all) {
                    for (const auto& other : clients_)
                        cancel_own(other, command == "CANCEL", *client);
                } else {
                    // CANCEL also drops what waits; STOP ends only what is being said, and the
                    // next message then begins.
                    cancel_own(client, command == "CANCEL", *client);
                }
            }
            // The voice sleeps until the message's end is due, so it has to be woken to see that
            // the message was cut short.
            changed_.notify_all();
            client->send(command == "CANCEL" ? "210 OK CANCELED\r\n" : "210 OK STOPPED\r\n");
            continue;
        }
        // Whatever is asked of the history, the answer is the client's number, the one its events
        // carry.
        if (command == "HISTORY") {
            client->send("240-" + std::to_string(client->id) + "\r\n240 OK CLIENT ID SENT\r\n");
            continue;
        }
        if (command == "LIST" && words.size() > 1) {
            const std::string what = upper(words[1]);
            if (what == "OUTPUT_MODULES") {
                client->send("250-stand-in\r\n250 OK MODULE LIST SENT\r\n");
            } else if (what == "SYNTHESIS_VOICES") {
                client->send("249-Stand-in\ten\tnone\r\n249 OK VOICE LIST SENT\r\n");
            } else {
                client->send("249-MALE1\r\n249 OK VOICE LIST SENT\r\n");
            }
            continue;
        }
        if (command == "BLOCK") {
            // Answered only: the messages of a block are queued one by one like any others.
            client->send(words.size() > 1 && upper(words[1]) == "BEGIN"
                             ? "260 OK INSIDE BLOCK\r\n"
                             : "261 OK OUTSIDE BLOCK\r\n");
            continue;
        }
        if (command == "QUIT") {
            client->send("231 HAPPY HACKING\r\n");
            break;
        }
        // Unknown commands, and known ones that lack their arguments, are agreed to, so that a
        // client does not give up on the server.
        client->send("200 OK\r\n");
    }
    std::lock_guard lock(mutex_);
    cancel_own(client, true, *client);
    // Keeps the entry but takes it out of clients(). The socket is only shut down here; its number
    // is closed by the server's destructor.
    client->connected = false;
    ::shutdown(client->fd, SHUT_RDWR);
}

// The caller holds the lock. The message is recorded whatever becomes of it, then dropped at once
// or queued.
void VoiceServer::arrive(const std::shared_ptr<Client>& client, std::string text) {
    Utterance utterance;
    // Numbers start at 1, so message 1 is at index 0.
    utterance.id = utterances_.size() + 1;
    utterance.client = client->name;
    utterance.priority = client->priority;
    utterance.text = std::move(text);
    utterance.queued = Clock::now();
    // The queue, heard_ and speaking_ refer to messages by index, which stays right when the
    // vector grows and moves its elements.
    const std::size_t index = utterances_.size();
    utterances_.push_back(std::move(utterance));
    // Kept in step with utterances_: the same index gives the client that a message belongs to.
    owners_.push_back(client);
    const std::string& priority = utterances_[index].priority;

    if (priority == "notification" || priority == "progress") {
        // Said only when the voice is idle; otherwise the message is recorded as dropped and never
        // enters the queue.
        if (speaking_ || !waiting_.empty()) {
            finish(index, Ending::dropped, client.get());
            return;
        }
    }
    // What this message cuts short or drops, by the rules of the priorities.
    for (auto at = waiting_.begin(); at != waiting_.end();) {
        if (cuts(priority, utterances_[*at].priority)) {
            const std::size_t dropped = *at;
            // Taken from the queue before finish(), which does not touch the queue; erase() gives
            // the place to go on from.
            at = waiting_.erase(at);
            finish(dropped, Ending::dropped, client.get());
        } else {
            ++at;
        }
    }
    if (speaking_ && cuts(priority, utterances_[*speaking_].priority)) {
        finish(*speaking_, Ending::cut_short, client.get());
        // Emptied so that speak() sees that its message is over and goes on to the next.
        speaking_.reset();
    }
    // Important messages go before everything else that waits; the rest in the order they came.
    auto place = waiting_.end();
    if (priority == "important") {
        place = std::ranges::find_if(waiting_, [&](std::size_t other) {
            return utterances_[other].priority != "important";
        });
    }
    waiting_.insert(place, index);
    // One call serves both cases: an idle voice finds a message, and a speaking one notices that
    // it was cut short.
    changed_.notify_all();
}

// Records how a message ended and tells its owner; the caller holds the lock and takes the message
// out of waiting_ or speaking_ itself.
void VoiceServer::finish(std::size_t index, Ending ending, const Client* by) {
    Utterance& utterance = utterances_[index];
    utterance.ending = ending;
    // Names the client whose message or command ended this one, which may be the owner itself;
    // nobody is named when it was said to its end.
    if (by != nullptr) utterance.ended_by = by->name;
    utterance.ended = Clock::now();
    const std::shared_ptr<Client>& client = owners_[index];
    const std::string id = std::to_string(utterance.id) + "\r\n";
    const std::string who = std::to_string(client->id) + "\r\n";
    // Only events the client asked for are sent. For message 5 of client 2 the lines are "702-5",
    // "702-2" and "702 END". Dropped and cut short look the same to a client: both are a cancel.
    if (ending == Ending::said && client->wants("end")) {
        client->send("702-" + id + "702-" + who + "702 END\r\n");
    } else if ((ending == Ending::cut_short || ending == Ending::dropped) &&
               client->wants("cancel")) {
        client->send("703-" + id + "703-" + who + "703 CANCELED\r\n");
    }
}

void VoiceServer::cancel_own(const std::shared_ptr<Client>& owner, bool also_waiting,
                             const Client& by) {
    if (also_waiting) {
        for (auto at = waiting_.begin(); at != waiting_.end();) {
            // Compares the clients themselves, not their names, so two programs of the same name
            // do not cancel each other's messages.
            if (owners_[*at] == owner) {
                const std::size_t dropped = *at;
                at = waiting_.erase(at);
                finish(dropped, Ending::dropped, &by);
            } else {
                ++at;
            }
        }
    }
    if (speaking_ && owners_[*speaking_] == owner) {
        finish(*speaking_, Ending::cut_short, &by);
        speaking_.reset();
    }
}

// The voice: says the first message that waits, for as long as it takes, unless it is cut short
// meanwhile.
void VoiceServer::speak() {
    // Held all the time except inside the two waits, so the message cannot be changed between
    // being taken from the queue and being announced.
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        // What still waits is left unsaid when the server ends.
        if (stopping_) return;
        const std::size_t index = waiting_.front();
        waiting_.pop_front();
        speaking_ = index;
        Utterance& utterance = utterances_[index];
        utterance.ending = Ending::speaking;
        utterance.began = Clock::now();
        // Entered at the beginning, so a message that is later cut short counts as heard too.
        heard_.push_back(index);
        const std::shared_ptr<Client>& client = owners_[index];
        if (client->wants("begin")) {
            client->send("701-" + std::to_string(utterance.id) + "\r\n701-" +
                         std::to_string(client->id) + "\r\n701 BEGIN\r\n");
        }
        // A voice of 10 ms a character with a least time of 100 ms takes 100 ms for 5 characters
        // and 200 ms for 20.
        const auto length = std::max<Clock::duration>(
            voice_.least, voice_.per_character * static_cast<long>(characters(utterance.text)));
        // Reckoned from the recorded beginning, so the time spent on sending the event does not
        // lengthen the message.
        const auto done = *utterance.began + length;
        // Wakes early when the message was cut short: speaking_ is then empty, which differs from
        // any index.
        changed_.wait_until(lock, done, [&] { return stopping_ || speaking_ != index; });
        if (stopping_) return;
        // Still the current message after the wait, so it was said to its end. Otherwise whoever
        // cut it short has already called finish(), and a second call would overwrite that ending.
        if (speaking_ == index) {
            finish(index, Ending::said);
            speaking_.reset();
        }
    }
}

}  // namespace newcomer::testing
