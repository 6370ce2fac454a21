// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/speech/spoken_narration.h"

#include <libspeechd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace newcomer {
namespace {

// How long the end of the program waits for the speaker thread to close its connection.
constexpr auto kCloseWait = std::chrono::milliseconds(500);

}  // namespace

// What the narration's thread and the speaker thread share: the messages waiting to be said,
// whether speech must be cut short before the next, and whether the program is ending.
struct SpokenNarration::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::string> waiting;
    bool cut_short = false;
    bool ending = false;
    bool ended = false;  // the speaker thread has closed its connection

    // Speaker thread: connects, then says what comes until the program ends.
    void speak();
    // Speaker thread: the next thing to do; false when the program ends.
    bool next(std::string& text, bool& cancel);
    void finish();
};

namespace {

// A connection to the server, closed when it goes.
struct Connection {
    SPDConnection* spd = nullptr;
    ~Connection() {
        if (spd != nullptr) spd_close(spd);
    }
};

// One line on standard error, the only word the program says of its speech.
void say_silent(const char* why, const char* detail) {
    std::fprintf(stderr, "newcomer: no speech: %s%s%s; the game goes on without it\n", why,
                 detail != nullptr && *detail != '\0' ? ": " : "", detail != nullptr ? detail : "");
}

}  // namespace

bool SpokenNarration::Shared::next(std::string& text, bool& cancel) {
    std::unique_lock lock(mutex);
    wake.wait(lock, [&] { return ending || cut_short || !waiting.empty(); });
    if (ending) return false;
    cancel = cut_short;
    cut_short = false;
    text.clear();
    if (!waiting.empty()) {
        text = std::move(waiting.front());
        waiting.pop_front();
    }
    return true;
}

void SpokenNarration::Shared::finish() {
    std::lock_guard lock(mutex);
    ended = true;
    waiting.clear();
    wake.notify_all();
}

void SpokenNarration::Shared::speak() {
    Connection connection;
    {
        // The library finds the server by SPEECHD_ADDRESS or its own default. A server whose
        // address the player named is not started here; the default one may be, as every
        // client of the library may start it.
        const bool named = std::getenv("SPEECHD_ADDRESS") != nullptr;
        char* error = nullptr;
        connection.spd =
            spd_open2("newcomer", "main", nullptr, SPD_MODE_SINGLE, nullptr, named ? 0 : 1, &error);
        if (connection.spd == nullptr) {
            say_silent("the speech server cannot be reached", error);
            std::free(error);
            finish();
            return;
        }
        std::free(error);
    }
    std::string text;
    bool cancel = false;
    while (next(text, cancel)) {
        // Priority `message`: the server says such messages in turn, and another client's
        // (Orca's) wait behind them, as these wait behind Orca's. At priority `text` the server
        // cuts each short by the next, so a screen's messages came down to their last, and any
        // word of Orca's cut the game's short. Cutting short stays the program's own (the first
        // message after each key cancels this connection's speech alone).
        if ((cancel && spd_cancel(connection.spd) != 0) ||
            (!text.empty() && spd_say(connection.spd, SPD_MESSAGE, text.c_str()) < 0)) {
            say_silent("the speech server went away", nullptr);
            break;
        }
    }
    // Closed before the end of the program is told that the thread is done.
    spd_close(connection.spd);
    connection.spd = nullptr;
    finish();
}

SpokenNarration::SpokenNarration() : shared_(std::make_shared<Shared>()) {
    // The thread keeps the shared part alive for as long as it runs.
    std::thread([shared = shared_] { shared->speak(); }).detach();
}

SpokenNarration::~SpokenNarration() {
    std::unique_lock lock(shared_->mutex);
    shared_->ending = true;
    shared_->wake.notify_all();
    shared_->wake.wait_for(lock, kCloseWait, [&] { return shared_->ended; });
}

void SpokenNarration::tell(const Message& message) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->ended) return;
    if (message.cut_short) {
        // What was not said yet is stale as well as what is being said.
        shared_->waiting.clear();
        shared_->cut_short = true;
    }
    if (shared_->waiting.size() == kMostWaiting) shared_->waiting.pop_front();
    shared_->waiting.push_back(message.text);
    shared_->wake.notify_all();
}

}  // namespace newcomer
