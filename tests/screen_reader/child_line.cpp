// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/screen_reader/child_line.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace newcomer::testing {

// Reads one byte at a time so that nothing past the newline is taken from `fd`, and a later call
// finds the next line whole. The deadline is fixed once, so slow bytes or interrupted polls don't
// lengthen the wait.
std::string line_from(int fd, std::chrono::milliseconds timeout) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (line.empty() || line.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) continue;
        char c = 0;
        // A line begun but not ended is dropped here, and its bytes are gone from the pipe.
        if (ready <= 0 || ::read(fd, &c, 1) != 1) return {};
        line += c;
    }
    line.pop_back();
    return line;
}

}  // namespace newcomer::testing
