// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/unix_socket.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace newcomer::testing {

// Opens the socket, fills in its address, then binds and listens; each failure after the socket
// opens closes the descriptor before throwing, and on success the caller owns it.
int listening_unix_socket(const std::string& path, int backlog, const std::string& what) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must be shorter than sun_path, leaving room for the terminating NUL copied below.
    if (fd < 0 || path.size() >= sizeof address.sun_path) {
        if (fd >= 0) ::close(fd);
        throw std::runtime_error(what + " has no socket");
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, backlog) != 0) {
        ::close(fd);
        throw std::runtime_error(what + " cannot listen on " + path);
    }
    return fd;
}

}  // namespace newcomer::testing
