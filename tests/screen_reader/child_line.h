// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A line a child process writes on a pipe: how the session bus tells its address and the site's
// server its port.

#include <chrono>
#include <string>

namespace newcomer::testing {

// The next line written to `fd`, without its end; empty when none comes within `timeout` or
// the pipe closes first.
std::string line_from(int fd, std::chrono::milliseconds timeout);

}  // namespace newcomer::testing
