// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/screen_reader/site_server.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "tests/screen_reader/child_line.h"

namespace newcomer::testing {

SiteServer::SiteServer(const std::string& folder) {
    int in[2], out[2];
    // Close-on-exec matters for the input pipe above all: a copy of its write end in another child
    // would keep the server from seeing its input close.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipes for the site's server");
    ProcessOptions options;
    // Unbuffered (-u), so that the port line comes through the pipe at once.
    options.argv = {"python3", "-u", NEWCOMER_SITE_SERVER, folder};
    options.stdin_fd = in[0];
    options.stdout_fd = out[1];
    process_ = std::make_unique<ChildProcess>(options);
    ::close(in[0]);
    ::close(out[1]);
    to_server_ = in[1];
    from_server_ = out[0];
    const std::string line = line_from(from_server_, std::chrono::seconds(20));
    // "port 8123" gives 8123; an empty line or any other text means that no server is listening.
    if (!line.starts_with("port ")) throw std::runtime_error("the site's server did not start");
    port_ = std::stoi(line.substr(5));
}

SiteServer::~SiteServer() {
    // Its standard input closing ends it.
    ::close(to_server_);
    // Gives the server five seconds to end by itself before its process object goes.
    process_->wait_for_exit(std::chrono::seconds(5));
    process_.reset();
    ::close(from_server_);
}

std::string SiteServer::page() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/index.html";
}

}  // namespace newcomer::testing
