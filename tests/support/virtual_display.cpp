// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace newcomer::testing {
namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

VirtualDisplay::VirtualDisplay(DisplaySize size, std::chrono::milliseconds timeout)
    : size_(size), log_path_(log_folder_.file("xvfb.log")) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("Xvfb: no pipe");
    // Both ends are closed on every way out of the constructor, throws included; a write end of -1
    // counts as already closed.
    struct Pipe {
        int read, write;
        ~Pipe() {
            ::close(read);
            if (write >= 0) ::close(write);
        }
    } pipe{fds[0], fds[1]};

    ProcessOptions options;
    options.argv = {"Xvfb",
                    "-displayfd",
                    "3",
                    "-screen",
                    "0",
                    std::to_string(size.width) + "x" + std::to_string(size.height) + "x" +
                        std::to_string(size.depth),
                    "-nolisten",
                    "tcp",
                    "-noreset",
                    "-br"};
    options.pass_fd = pipe.write;
    options.stderr_path = log_path_;
    server_ = std::make_unique<ChildProcess>(options);
    ::close(pipe.write);
    // The parent's copy had to go: while it stayed open, a server that died early would never give
    // the read below its end of file, and the loop would wait out the whole timeout. The -1 keeps
    // the guard from closing the same number twice.
    pipe.write = -1;

    // The server writes its display number and a new line once it accepts connections.
    std::string number;
    const auto deadline = Clock::now() + timeout;
    while (number.empty() || number.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{pipe.read, POLLIN, 0};
        // With no time left poll is skipped and 0 stands for a timeout. An interrupted poll goes
        // round again with the remaining time worked out afresh.
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        char c = 0;
        // A timeout, a poll error and a pipe closed before the new line all end here.
        if (ready <= 0 || ::read(pipe.read, &c, 1) != 1) {
            const ExitStatus status = server_->stop();
            const std::string log = read_file(log_path_);
            if (status.exited && status.code == 127)
                throw std::runtime_error("Xvfb could not be run: is package xvfb installed?");
            throw std::runtime_error("Xvfb did not start (" + status.describe() + "):\n" + log);
        }
        number += c;
    }
    // Drops the new line that ended the loop: "99\n" gives the name ":99".
    number.pop_back();
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    server_->stop();
}

}  // namespace newcomer::testing
