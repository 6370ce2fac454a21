// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The site served as a plain static server serves it, by the browser tests' own server
// (tests/browser/site_server.py), on a port of its own on 127.0.0.1.

#include <memory>
#include <string>

#include "tests/support/child_process.h"

namespace newcomer::testing {

class SiteServer {
  public:
    // Serves `folder`; throws std::runtime_error when the server does not start.
    explicit SiteServer(const std::string& folder);
    ~SiteServer();
    SiteServer(const SiteServer&) = delete;
    SiteServer& operator=(const SiteServer&) = delete;

    // "http://127.0.0.1:PORT/index.html"
    std::string page() const;

  private:
    int to_server_ = -1;
    int from_server_ = -1;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

}  // namespace newcomer::testing
