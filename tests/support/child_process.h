// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A process started by a test, owned by one object: the destructor stops it (SIGTERM, then
// SIGKILL) and reaps it if it still runs, so a failing test leaves nothing behind. Only the
// process started here is ever signalled.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace newcomer::testing {

struct ExitStatus {
    bool exited = false;  // ended by exit(): `code` holds the status
    int code = 0;
    int signal = 0;  // ended by a signal otherwise

    bool success() const { return exited && code == 0; }
    std::string describe() const;
};

struct ProcessOptions {
    std::vector<std::string> argv;                             // argv[0] is the program's path
    std::string working_folder;                                // empty: the test's own
    std::vector<std::pair<std::string, std::string>> set_env;  // on top of the test's own
    std::vector<std::string> unset_env;
    std::string stdout_path;  // a file for the process's standard output, or
    int stdout_fd = -1;       // a descriptor of the test; neither: /dev/null
    std::string stderr_path;
    int stderr_fd = -1;
    int pass_fd = -1;  // a descriptor of the test handed to the process as descriptor 3
};

class ChildProcess {
  public:
    // Throws std::system_error when the process cannot be started. A program named without a
    // slash is looked up in PATH.
    explicit ChildProcess(const ProcessOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status once the process has ended; polls without blocking.
    std::optional<ExitStatus> poll_exit();
    // Waits up to `timeout` for the end of the process.
    std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout);
    // Asks the process to end (SIGTERM), then forces it (SIGKILL) after `grace`.
    ExitStatus stop(std::chrono::milliseconds grace = std::chrono::seconds(3));

  private:
    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
};

struct ToolResult {
    std::optional<ExitStatus> status;  // nothing when the tool was stopped at its time-out
    std::string out;                   // what it wrote to its standard output
    std::string err;
};

// Runs a short-lived tool to its end, collecting its output; stops it after `timeout`.
ToolResult run_tool(const std::vector<std::string>& argv,
                    const std::vector<std::pair<std::string, std::string>>& set_env,
                    std::chrono::milliseconds timeout);

// Reads a whole file; empty when it cannot be read.
std::string read_file(const std::string& path);

}  // namespace newcomer::testing
