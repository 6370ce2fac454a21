// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A listening Unix socket at a path of the test's own: the stand-in servers the programs under
// test connect to (speech, screen reader voice).

#include <string>

namespace newcomer::testing {

// Binds a stream socket (close-on-exec) to `path` and listens with room for `backlog` waiting
// connections; returns its descriptor, or throws std::runtime_error naming `what` and the path.
int listening_unix_socket(const std::string& path, int backlog, const std::string& what);

}  // namespace newcomer::testing
