// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tests/support/poll_until.h"

// Starts programs for the tests, stops them and collects how they ended and what they wrote. The
// ChildProcess constructor prepares arguments, environment and streams in the parent, then vforks,
// and the child only rearranges its descriptors and executes the program. The exit status is
// reaped once and cached in status_, which polling, waiting, stopping and the destructor all
// consult before touching the pid. run_tool puts a ChildProcess behind two pipes and drains both
// until they close or the time is up.
extern char** environ;

namespace newcomer::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Reads errno itself, so it must be called straight after the failed call, before another call can
// change it.
[[noreturn]] void throw_errno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// A descriptor closed when it goes out of scope.
class Fd {
  public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    // The source is left at -1, so exactly one object closes the descriptor.
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

  private:
    int fd_ = -1;
};

// An empty path discards the output; otherwise an existing file is emptied first. Close-on-exec
// applies to this descriptor only: the copies dup2 makes in the child stay open across execve.
Fd open_output(const std::string& path) {
    const int fd = ::open(path.empty() ? "/dev/null" : path.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw_errno("open " + path);
    return Fd(fd);
}

// A name with a slash is used as it stands. An empty PATH entry means the current folder, so
// "/usr/bin::/bin" tries "./name" second. A name found nowhere is returned unchanged and left for
// execve to refuse.
std::string find_program(const std::string& name) {
    if (name.find('/') != std::string::npos) return name;
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return name;
}

// Inherited entries are dropped if their name is unset or set by the options, then the set ones
// are appended. With A=0 inherited and A set to 1, the child gets A=1 alone; a name in both lists
// ends up set.
std::vector<std::string> build_environment(const ProcessOptions& options) {
    std::vector<std::string> env;
    const auto replaced = [&](const std::string& name) {
        return std::ranges::find(options.unset_env, name) != options.unset_env.end() ||
               std::ranges::any_of(options.set_env,
                                   [&](const auto& kv) { return kv.first == name; });
    };
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        if (!replaced(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : options.set_env)
        env.push_back(name + "=" + value);
    return env;
}

// The pointers lead into the strings themselves, so the vector must outlive them and stay
// unmodified. execve needs the closing null pointer.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// What the child of ChildProcess does between vfork and execve: system calls alone, on values
// prepared before (kept in memory the parent owns and does not touch until the child has gone
// on to the program).
struct ChildSetup {
    pid_t parent;
    const char* folder;  // nullptr: the test's own
    int in_fd;
    int out_fd;
    int err_fd;
    int pass_fd;  // handed over as descriptor 3, if not -1
    char** argv;
    char** envp;
};

// Must not return or run exit handlers, since after vfork it works on the parent's stack and
// memory; hence _exit on each failure.
[[noreturn]] void become_program(const ChildSetup& setup) {
    // The process dies with the test process, should the test process crash.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would ever come, but the parent
    // pid has changed by then.
    if (::getppid() != setup.parent) ::_exit(127);
    if (setup.folder != nullptr && ::chdir(setup.folder) != 0) ::_exit(126);
    ::dup2(setup.in_fd, 0);
    ::dup2(setup.out_fd, 1);
    ::dup2(setup.err_fd, 2);
    int first_closed = 3;
    if (setup.pass_fd >= 0) {
        // dup2 of 3 onto itself would leave close-on-exec set, so the flag is cleared directly. A
        // pass_fd of 7 is copied to 3, and the original 7 goes with the range closed from 4
        // upwards.
        if (setup.pass_fd == 3)
            ::fcntl(3, F_SETFD, 0);
        else
            ::dup2(setup.pass_fd, 3);
        first_closed = 4;
    }
    ::close_range(static_cast<unsigned>(first_closed), ~0U, 0);
    ::execve(setup.argv[0], setup.argv, setup.envp);
    ::_exit(127);
}

ExitStatus status_of(int wait_status) {
    ExitStatus s;
    if (WIFEXITED(wait_status)) {
        s.exited = true;
        s.code = WEXITSTATUS(wait_status);
    } else if (WIFSIGNALED(wait_status)) {
        s.signal = WTERMSIG(wait_status);
    }
    return s;
}

}  // namespace

std::string ExitStatus::describe() const {
    if (exited) return "exit status " + std::to_string(code);
    return "killed by signal " + std::to_string(signal);
}

ChildProcess::ChildProcess(const ProcessOptions& options) {
    if (options.argv.empty()) throw std::invalid_argument("no program to start");
    // Everything the child needs is prepared before the child starts: after it only system
    // calls run.
    std::vector<std::string> args = options.argv;
    args[0] = find_program(args[0]);
    std::vector<std::string> env = build_environment(options);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    const Fd null_in(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    // A descriptor given by the caller is only borrowed; the Fd stays empty and closes nothing.
    const Fd out = options.stdout_fd >= 0 ? Fd() : open_output(options.stdout_path);
    const Fd err = options.stderr_fd >= 0 ? Fd() : open_output(options.stderr_path);
    const ChildSetup setup{
        ::getpid(),
        options.working_folder.empty() ? nullptr : options.working_folder.c_str(),
        options.stdin_fd >= 0 ? options.stdin_fd : null_in.get(),
        options.stdout_fd >= 0 ? options.stdout_fd : out.get(),
        options.stderr_fd >= 0 ? options.stderr_fd : err.get(),
        options.pass_fd,
        argv.data(),
        envp.data()};

    // vfork: the child borrows the test's memory until execve instead of copying its page
    // tables, which for a test under AddressSanitizer, with its shadow memory, made each start
    // cost more system time than the child's whole run.
    pid_ = ::vfork();
    if (pid_ < 0) throw_errno("vfork");
    // The parent resumes only when the child has executed the program or exited, so the locals
    // behind setup may then be destroyed. A failed execve throws nothing here: it shows up as exit
    // status 127.
    if (pid_ == 0) become_program(setup);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) stop();
}

std::optional<ExitStatus> ChildProcess::poll_exit() {
    // Once reaped, the pid may belong to another process, so it is never waited for again.
    if (status_ || pid_ <= 0) return status_;
    int wait_status = 0;
    const pid_t r = ::waitpid(pid_, &wait_status, WNOHANG);
    if (r == pid_) status_ = status_of(wait_status);
    return status_;
}

std::optional<ExitStatus> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
    poll_until([this] { return poll_exit().has_value(); }, timeout);
    return poll_exit();
}

ExitStatus ChildProcess::stop(std::chrono::milliseconds grace) {
    // A child not yet reaped keeps its pid, even if it has already ended, so the signals below
    // cannot reach a stranger.
    if (auto s = poll_exit()) return *s;
    ::kill(pid_, SIGTERM);
    if (auto s = wait_for_exit(grace)) return *s;
    ::kill(pid_, SIGKILL);
    int wait_status = 0;
    // SIGKILL cannot be caught, so this wait may block; it is repeated only when a signal
    // interrupts it.
    while (::waitpid(pid_, &wait_status, 0) < 0 && errno == EINTR) {
    }
    status_ = status_of(wait_status);
    return *status_;
}

ToolResult run_tool(const std::vector<std::string>& argv,
                    const std::vector<std::pair<std::string, std::string>>& set_env,
                    std::chrono::milliseconds timeout) {
    int out_pipe[2], err_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) throw_errno("pipe");
    Fd out_read(out_pipe[0]), out_write(out_pipe[1]);
    if (::pipe2(err_pipe, O_CLOEXEC) != 0) throw_errno("pipe");
    Fd err_read(err_pipe[0]), err_write(err_pipe[1]);

    ProcessOptions options;
    options.argv = argv;
    options.set_env = set_env;
    options.stdout_fd = out_write.get();
    options.stderr_fd = err_write.get();
    ChildProcess tool(options);
    // The parent's write ends must go, or the reads would never see end of file and the loop would
    // last until the deadline.
    out_write.reset();
    err_write.reset();

    ToolResult result;
    const auto deadline = Clock::now() + timeout;
    // Both pipes are polled together: draining one first could block the tool for good once it had
    // filled the other.
    std::array<pollfd, 2> fds{{{out_read.get(), POLLIN, 0}, {err_read.get(), POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&result.out, &result.err};
    int open_pipes = 2;
    while (open_pipes > 0) {
        // Recomputed each round, so neither output nor interruptions extend the total time.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        if (::poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;  // poll skips negative descriptors
                --open_pipes;
            }
        }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The exit gets what remains of the same timeout: of 5000 ms, pipes closed after 1200 leave
    // about 3800. Zero still checks once.
    result.status = tool.wait_for_exit(std::max(left, std::chrono::milliseconds(0)));
    // The status stays empty for a tool that had to be stopped, which tells the caller of the
    // timeout; output read so far is kept.
    if (!result.status) tool.stop(std::chrono::milliseconds(500));
    return result;
}

// A file that cannot be opened gives an empty string, just as an empty one does.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace newcomer::testing
