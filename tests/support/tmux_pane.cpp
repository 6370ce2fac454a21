// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/tmux_pane.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/child_process.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

constexpr auto kTimeout = std::chrono::seconds(20);
constexpr auto kToolTimeout = std::chrono::seconds(20);
constexpr auto kInterval = std::chrono::milliseconds(50);

std::string without_line_ends(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

std::string program_path() {
    const char* chosen = std::getenv("NEWCOMER_TEST_PROGRAM");
    return chosen != nullptr && *chosen != '\0' ? chosen : NEWCOMER_PROGRAM;
}

}  // namespace

std::string doubled(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += c;
        out += ' ';
    }
    return without_line_ends(out);
}

TmuxPane::TmuxPane(const TerminalOptions& options) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "newcomer-terminal-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    // The server's socket in the folder, so that it goes with the folder.
    socket_ = folder_ + "/tmux.socket";
    // The pane stays when the program ends, so that the test can read how it left the terminal.
    std::ofstream(folder_ + "/tmux.conf") << "set -g remain-on-exit on\n";
    if (!options.settings.empty()) {
        std::filesystem::create_directories(folder_ + "/newcomer");
        std::ofstream(folder_ + "/newcomer/settings.conf") << options.settings;
    }

    // tmux may lose the exit status of a pane's program: the shell around it keeps it.
    std::vector<std::string> command{"new-session", "-d",
                                     "-x",          std::to_string(options.columns),
                                     "-y",          std::to_string(options.lines),
                                     "--",          "sh",
                                     "-c",          R"("$@"; echo $? >"$0")",
                                     status_file(), "env"};
    if (!options.display) {
        for (const char* name : {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"})
            command.push_back(name);
    }
    for (const std::string& setting : std::vector<std::string>{
             "SDL_AUDIODRIVER=dummy", "HOME=" + folder_, "XDG_CONFIG_HOME=" + folder_,
             "LANG=" + options.lang, "LC_ALL=" + options.lang})
        command.push_back(setting);
    // Another SDL in place of the classic library, as the whole-program tests take it
    // (sdl12-compat); its audio fails to start without a device, where the classic one's starts.
    if (const char* preload = std::getenv("NEWCOMER_SDL_PRELOAD"); preload != nullptr && *preload) {
        command.push_back(std::string("LD_PRELOAD=") + preload);
        // The sanitizer runtime wants to come first; SDL 2 unloads the libraries it opened
        // before the leak check, so the leak check is left to the run on the classic library.
        command.push_back("ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0");
    }
    for (const auto& [name, value] : options.environment)
        command.push_back(name + "=" + value);
    std::string program = program_path();
    if (options.without_text_files) {
        const std::filesystem::path copy = std::filesystem::path(folder_) / "bare" / "newcomer";
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(program, copy);
        program = copy.string();
    }
    command.push_back(program);
    command.insert(command.end(), options.arguments.begin(), options.arguments.end());
    tmux(command);
}

TmuxPane::~TmuxPane() {
    tmux({"kill-server"});
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TmuxPane::tmux(std::vector<std::string> arguments) {
    std::vector<std::string> argv{"tmux", "-S", socket_, "-f", folder_ + "/tmux.conf"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The client writes what it reads of the pane as UTF-8 only in a UTF-8 locale.
    const ToolResult result =
        run_tool(argv, {{"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}}, kToolTimeout);
    return result.out;
}

std::string TmuxPane::text(bool colours) {
    std::vector<std::string> arguments{"capture-pane", "-p"};
    if (colours) arguments.emplace_back("-e");
    return tmux(arguments);
}

std::string TmuxPane::capture() {
    return tmux({"capture-pane", "-p", "-e", "-N"});
}

bool TmuxPane::wait_for_text(std::string_view wanted) {
    return poll_until([&] { return text().find(wanted) != std::string::npos; }, kTimeout,
                      kInterval);
}

void TmuxPane::keys(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        tmux({"send-keys", name});
}

void TmuxPane::resize(int columns, int lines) {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(lines)});
}

std::string TmuxPane::query(std::string_view format) {
    return without_line_ends(tmux({"display-message", "-p", std::string(format)}));
}

std::string TmuxPane::status_file() const {
    return folder_ + "/status";
}

pid_t TmuxPane::program_pid() {
    // The pane runs the shell, the shell the program (env, which becomes it).
    const std::string shell = query("#{pane_pid}");
    std::string children;
    poll_until(
        [&] {
            children = read_file("/proc/" + shell + "/task/" + shell + "/children");
            return !children.empty();
        },
        kTimeout, kInterval);
    return children.empty() ? -1 : static_cast<pid_t>(std::stol(children));
}

std::optional<int> TmuxPane::wait_for_exit() {
    std::optional<int> status;
    poll_until([&] { return (status = exit_status()).has_value(); }, kTimeout, kInterval);
    return status;
}

std::optional<int> TmuxPane::exit_status() {
    // The shell writes the status and its line end at once; a line not yet ended is not yet read.
    const std::string status = read_file(status_file());
    if (status.empty() || status.back() != '\n') return std::nullopt;
    return std::stoi(status);
}

}  // namespace newcomer::testing
