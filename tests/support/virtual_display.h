// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A private X server (Xvfb) for one test: it picks a free display number itself and tells it
// through a pipe, so tests running side by side never meet. Stopped with the object.

#include <chrono>
#include <memory>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {

struct DisplaySize {
    int width = 1024;
    int height = 768;
    int depth = 24;
};

class VirtualDisplay {
  public:
    // Throws std::runtime_error when the server does not come up within `timeout`.
    explicit VirtualDisplay(DisplaySize size = {},
                            std::chrono::milliseconds timeout = std::chrono::seconds(30));
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }  // ":N", the value for DISPLAY
    const DisplaySize& size() const { return size_; }
    pid_t server_pid() const { return server_->pid(); }

  private:
    DisplaySize size_;
    TempFolder log_folder_;  // the server's messages, shown when it does not start
    std::string log_path_;
    std::unique_ptr<ChildProcess> server_;
    std::string name_;
};

}  // namespace newcomer::testing
