// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/browser/browser_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace newcomer::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A pipe can take part of a text, so the loop goes on from `done` until the whole command is
// written; a call interrupted by a signal is simply made again.
void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the browser driver no longer reads its commands");
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

BrowserDriver::BrowserDriver() {
    // A driver that has ended must not end the test with SIGPIPE: writes report it instead.
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    // O_CLOEXEC keeps these ends out of other programs started later: one that held a copy of
    // in[1] would keep the driver from ever seeing its input end.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    ProcessOptions options;
    options.argv = {"node", NEWCOMER_BROWSER_DRIVER};
    options.stdin_fd = in[0];
    options.stdout_fd = out[1];
    options.stderr_path = temp_.file("driver.log");
    try {
        process_ = std::make_unique<ChildProcess>(options);
    } catch (...) {
        // A constructor that throws gets no destructor call, so the four ends are closed here.
        for (const int fd : {in[0], in[1], out[0], out[1]})
            ::close(fd);
        throw;
    }
    ::close(in[0]);
    ::close(out[1]);
    // The parent keeps only these two ends. With its copy of out[1] closed, the driver's end shows
    // in read_line() as end of file.
    to_driver_ = in[1];
    from_driver_ = out[0];
}

BrowserDriver::~BrowserDriver() {
    // Closing its input ends the driver, which closes Chromium and the server first.
    ::close(to_driver_);
    if (!process_->wait_for_exit(std::chrono::seconds(20))) process_->stop();
    ::close(from_driver_);
}

std::string BrowserDriver::log() const {
    const std::string whole = read_file(temp_.file("driver.log"));
    // A start beyond the end would make substr() throw, so a log shorter than expected is given
    // whole.
    return whole.size() >= log_start_ ? whole.substr(log_start_) : whole;
}

// One read can bring half a line or several, so the bytes stay in pending_ and whatever follows
// the first newline serves the next call.
std::string BrowserDriver::read_line(Clock::time_point deadline) {
    for (;;) {
        const std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            throw std::runtime_error("the browser driver did not answer in time");
        pollfd fd{from_driver_, POLLIN, 0};
        const int ready = ::poll(&fd, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        // A poll that ran out of time goes back to the top, where no time is left and the deadline
        // check throws.
        if (ready <= 0) continue;
        char buffer[1 << 16];
        const ssize_t n = ::read(from_driver_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the browser driver has ended");
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

BrowserDriver& BrowserDriver::shared() {
    // The program's one driver, from the first test that asks until the program ends.
    static std::unique_ptr<BrowserDriver> driver;
    // The old driver is ended before a new one is made, which can take the destructor's 20 seconds
    // of waiting.
    if (driver && !driver->usable()) driver.reset();
    if (!driver) driver = std::make_unique<BrowserDriver>();
    return *driver;
}

void BrowserDriver::begin_test() {
    // log() cuts at log_start_, so it has to be zero while the length of the whole log is taken.
    log_start_ = 0;
    log_start_ = log().size();
    call({{"cmd", "begin"}});
}

void BrowserDriver::end_test() {
    if (usable_) call({{"cmd", "end"}});
}

nlohmann::json BrowserDriver::call(nlohmann::json command, std::chrono::milliseconds timeout) {
    const long id = next_id_++;
    command["id"] = id;
    const std::string name = command.value("cmd", "");
    nlohmann::json answer;
    try {
        write_all(to_driver_, command.dump() + "\n");
        // One deadline covers every line read for this call, so skipped answers do not lengthen
        // the wait.
        const auto deadline = Clock::now() + timeout;
        do {
            answer = nlohmann::json::parse(read_line(deadline));
        } while (answer.value("id", 0L) != id);  // the answer to a call given up on
    } catch (...) {
        usable_ = false;  // unanswered in time, or ended: its next answers cannot be trusted
        throw;
    }
    // A failure the driver reports leaves usable_ true: it did answer, and only this command
    // failed.
    if (!answer.value("ok", false))
        throw std::runtime_error("browser driver, " + name + ": " +
                                 answer.value("error", std::string("failed")));
    return answer.contains("result") ? answer["result"] : nlohmann::json();
}

}  // namespace newcomer::testing
