// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/screen_reader/screen_reader_desktop.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "tests/screen_reader/child_line.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The variables of the machine's own desktop that would lead a program there.
const std::vector<std::string> kNotInherited = {
    "AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE",   "SESSION_MANAGER",  "WAYLAND_DISPLAY",
    "XAUTHORITY",         "SPEECHD_SOCKET", "SPEECHD_PORT",     "PYTHONHOME",
    "PYTHONPATH",         "GTK_MODULES",    "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"};

}  // namespace

// Starts the parts in the order they depend on each other: folders, window manager, session bus,
// accessibility bus. environment() is asked again for each one, because it gains the bus address
// on the way.
ScreenReaderDesktop::ScreenReaderDesktop(VoiceServer::Voice voice)
    : display_(DisplaySize{1280, 1024, 24}), voice_(voice) {
    // All of these must exist before the first program gets environment(), which points at them.
    // The runtime folder is then closed to other users, as the XDG rules for it demand.
    for (const char* sub : {"home", "home/.config", "home/.local/share", "home/.cache", "run"})
        fs::create_directories(folder_.path() / sub);
    ::chmod((folder_.path() / "run").c_str(), 0700);
    x_ = std::make_unique<XConnection>(display_.name());

    // The window manager: it gives a new window the focus, as a desktop's does. Xvfb has no
    // font files, only its built-in "fixed".
    ProcessOptions wm;
    wm.argv = {"evilwm", "-fn", "fixed"};
    wm.set_env = environment();
    wm.stderr_path = folder_.file("window-manager.log");
    window_manager_ = std::make_unique<ChildProcess>(wm);
    // A window manager that follows the desktop conventions sets this property on the root window,
    // so its "window id" shows that windows are managed from now on. An early exit also ends the
    // wait, instead of using up the 30 seconds.
    const bool managed = poll_until(
        [&] {
            const ToolResult r =
                run_tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, environment(), 10s);
            return r.out.find("window id") != std::string::npos ||
                   window_manager_->poll_exit().has_value();
        },
        30s, 20ms);
    // The wait succeeds for an exit too, so the exit has to be asked about again to tell the two
    // apart.
    if (!managed || window_manager_->poll_exit())
        throw std::runtime_error("evilwm did not start: " +
                                 read_file(folder_.file("window-manager.log")));

    // The session bus, which tells its address once it listens.
    int fds[2];
    // Close-on-exec keeps both ends out of the other programs started here; only the daemon is
    // handed the write end.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the session bus");
    ProcessOptions bus;
    // The address is printed to descriptor 3, the number the passed write end must have in the
    // daemon.
    bus.argv = {"dbus-daemon",
                "--session",
                "--nofork",
                "--nopidfile",
                "--address=unix:path=" + folder_.file("run/bus"),
                "--print-address=3"};
    bus.set_env = environment();
    bus.unset_env = kNotInherited;
    bus.pass_fd = fds[1];
    bus.stderr_path = folder_.file("session-bus.log");
    session_bus_ = std::make_unique<ChildProcess>(bus);
    ::close(fds[1]);
    // The parent's write end is closed by now, so the pipe reaches its end if the daemon exits
    // without a word. From here on environment() carries the address.
    bus_address_ = line_from(fds[0], 30s);
    ::close(fds[0]);
    // No line within the time, or a daemon that ended: the log says which.
    if (bus_address_.empty())
        throw std::runtime_error("the session bus did not start (package dbus-daemon): " +
                                 read_file(folder_.file("session-bus.log")));

    // The accessibility bus, which the toolkits' bridges and Orca find through the session bus.
    ProcessOptions atspi;
    atspi.argv = {"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"};
    // Has the session bus address by now, which the launcher needs to be found there.
    atspi.set_env = environment();
    atspi.unset_env = kNotInherited;
    atspi.stderr_path = folder_.file("accessibility-bus.log");
    accessibility_bus_ = std::make_unique<ChildProcess>(atspi);
}

ScreenReaderDesktop::~ScreenReaderDesktop() {
    // Users go before what they use: Orca, then the accessibility bus, then the session bus. The
    // members' own destructors follow in reverse order, so the X connection and the speech server
    // go before the display, and the folder with the logs and sockets last.
    stop_orca();
    accessibility_bus_.reset();
    session_bus_.reset();
    window_manager_.reset();
}

// Put together afresh at each call, so a program started before the session bus gets no bus
// address and a later one does.
Environment ScreenReaderDesktop::environment() const {
    const fs::path& here = folder_.path();
    Environment env = {
        {"DISPLAY", display_.name()},
        {"HOME", (here / "home").string()},
        {"XDG_CONFIG_HOME", (here / "home/.config").string()},
        {"XDG_DATA_HOME", (here / "home/.local/share").string()},
        {"XDG_CACHE_HOME", (here / "home/.cache").string()},
        {"XDG_RUNTIME_DIR", (here / "run").string()},
        // Settings kept through GSettings (Orca turns the toolkits' accessibility on there)
        // stay in this process tree's memory, never in the user's own.
        {"GSETTINGS_BACKEND", "memory"},
        {"SPEECHD_ADDRESS", voice_.address()},
    };
    if (!bus_address_.empty()) env.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus_address_);
    return env;
}

// Can be called again to start Orca anew: the old one is ended first, so that two never run on
// this desktop.
void ScreenReaderDesktop::start_orca(std::chrono::milliseconds timeout) {
    stop_orca();
    // Messages up to here belong to an earlier Orca, whose "Screen reader on." must not count for
    // the new one.
    const std::size_t mark = voice_.received();
    ProcessOptions orca;
    // Debian's Python, whose modules Orca is among, whatever python3 the PATH finds first.
    orca.argv = {"/usr/bin/python3", NEWCOMER_ORCA_LAUNCHER};
    // When the variable is set and not empty, the launcher gets one more argument, a debug file
    // numbered as the log is.
    if (const char* debug = std::getenv("NEWCOMER_ORCA_DEBUG"); debug != nullptr && *debug)
        orca.argv.push_back(folder_.file("orca-debug-" + std::to_string(orca_starts_) + ".log"));
    orca.set_env = environment();
    orca.unset_env = kNotInherited;
    orca.stdout_path = folder_.file("orca-" + std::to_string(orca_starts_) + ".log");
    orca.stderr_path = orca.stdout_path;
    // Counted before the start, so that orca_log() finds this start's log even when the start
    // fails.
    ++orca_starts_;
    orca_ = std::make_unique<ChildProcess>(orca);
    const bool on = poll_until(
        [&] {
            // Looks at the messages received, begun or not, so Orca counts as ready once the
            // sentence is in the queue.
            const std::vector<VoiceServer::Utterance> all = voice_.utterances();
            for (std::size_t i = mark; i < all.size(); ++i) {
                if (all[i].client == "Orca" && all[i].text == "Screen reader on.") return true;
            }
            // Ends the wait early when Orca exits; the check after the wait turns that into the
            // exception.
            return orca_->poll_exit().has_value();
        },
        timeout, 20ms);
    if (!on || orca_->poll_exit())
        throw std::runtime_error("Orca did not start (packages orca, at-spi2-core):\n" +
                                 orca_log());
}

// Does nothing when no Orca was started, so both start_orca() and the destructor can call it
// freely.
void ScreenReaderDesktop::stop_orca() {
    if (orca_) orca_->stop();
    orca_.reset();
}

bool ScreenReaderDesktop::orca_runs() {
    return orca_ && !orca_->poll_exit();
}

std::string ScreenReaderDesktop::orca_log() const {
    // The logs are numbered from 0 and the counter is one ahead: after two starts the latest is
    // orca-1.log.
    return orca_starts_ == 0
               ? std::string()
               : read_file(folder_.file("orca-" + std::to_string(orca_starts_ - 1) + ".log"));
}

void ScreenReaderDesktop::key(std::string_view name) {
    x_->tap(name);
}

bool ScreenReaderDesktop::focus_window(std::string_view name_part,
                                       std::chrono::milliseconds timeout) {
    // Repeats search and focus together, as the window may show late or lose the focus again
    // before it is checked.
    return poll_until(
        [&] {
            // xdotool takes the name as a regular expression, while the check below looks for it
            // letter by letter, so name_part should hold no special characters.
            const ToolResult found =
                run_tool({"xdotool", "search", "--onlyvisible", "--name", std::string(name_part)},
                         environment(), 10s);
            if (!found.status || !found.status->success() || found.out.empty()) return false;
            // One id per line comes back; the first is taken, and the whole output when there is
            // no line end.
            const std::string id = found.out.substr(0, found.out.find('\n'));
            run_tool({"xdotool", "windowfocus", "--sync", id}, environment(), 10s);
            // The tool's own result is not looked at; what counts is which window has the focus
            // afterwards.
            return focused_window_name().find(name_part) != std::string::npos;
        },
        timeout, 100ms);
}

std::string ScreenReaderDesktop::focused_window_name() {
    const ToolResult name =
        run_tool({"xdotool", "getwindowfocus", "getwindowname"}, environment(), 10s);
    std::string out = name.out;
    // The tool ends its answer with a line end, which is no part of the name. No answer gives an
    // empty string.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

}  // namespace newcomer::testing
