// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The browser driver (driver.mjs, on node) as a child process of the test, spoken to in JSON
// lines: call() sends one command and waits for its answer. The driver starts the web server
// and Chromium on its first "open" and stops both when it ends; the destructor ends it.
//
// Starting Chromium takes longer than most tests do, so the tests of a program share one driver
// (shared()), one after another, each in a browser context of its own (begin_test()).

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {

class BrowserDriver {
  public:
    // Throws std::system_error when node cannot be started.
    BrowserDriver();
    ~BrowserDriver();
    BrowserDriver(const BrowserDriver&) = delete;
    BrowserDriver& operator=(const BrowserDriver&) = delete;

    // Sends `command` (its "cmd" and arguments) and returns the answer's result. Throws
    // std::runtime_error when the driver reports a failure, ends or does not answer in time.
    nlohmann::json call(nlohmann::json command,
                        std::chrono::milliseconds timeout = std::chrono::seconds(60));

    // What the driver logged since the test began (begin_test()): the page's console,
    // failures, Chromium's complaints.
    std::string log() const;

    // The driver this test program's tests share, started by the first that asks. One that can
    // no longer be relied on (a command it did not answer in time, its end) is replaced by a
    // new one, so that a test that hangs the browser leaves the next tests a fresh one.
    static BrowserDriver& shared();
    // A fresh browser context for a test, with no page, cache, cookie, storage or service worker
    // of the tests before it, and a server of its own; and that context closed at its end.
    void begin_test();
    void end_test();
    // False once a command went unanswered in time or the driver has ended.
    bool usable() const { return usable_; }

  private:
    std::string read_line(std::chrono::steady_clock::time_point deadline);

    TempFolder temp_;
    int to_driver_ = -1;
    int from_driver_ = -1;
    std::unique_ptr<ChildProcess> process_;
    std::string pending_;  // read but not yet a whole line
    long next_id_ = 1;
    bool usable_ = true;
    std::size_t log_start_ = 0;  // where the test's part of the log begins
};

}  // namespace newcomer::testing
