// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program played in a terminal: a tmux server of the test's own (its own socket in the
// test's temporary folder, so tests run side by side), one pane running the program, keys sent to
// it and its cells read back as text (with the colours' escape sequences when asked). The server,
// the program and a temporary folder (the program's HOME and settings) are stopped and removed with
// the object. NEWCOMER_SDL_PRELOAD, when set, names an SDL library the program runs on instead
// (sdl12-compat), as for the whole-program tests in a window.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace newcomer::testing {

struct TerminalOptions {
    int columns = 80;
    int lines = 25;
    std::vector<std::string> arguments{"--terminal"};  // after the program's path
    std::string lang = "C.UTF-8";                      // the program's locale
    bool display = true;  // false: DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER unset
    std::vector<std::pair<std::string, std::string>> environment;  // more for the program
    // true: a copy of the program runs from a folder without the game's two text files.
    bool without_text_files = false;
    // The settings file the program finds (newcomer/settings.conf in its XDG_CONFIG_HOME);
    // empty: none.
    std::string settings;
};

class TmuxPane {
  public:
    explicit TmuxPane(const TerminalOptions& options = {});
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // The pane's text, one line per terminal line; with `colours`, with the escape sequences of
    // its colours and attributes (capture-pane -e).
    std::string text(bool colours = false);
    // Every cell of the pane, trailing blanks included, with the escape sequences of their
    // colours and attributes (capture-pane -e -N): what terminal_page.h reads.
    std::string capture();
    // Waits (20 s at most) until the pane shows `wanted`.
    bool wait_for_text(std::string_view wanted);
    // Sends tmux key names ("Down", "Escape", "y", "C-c"), one after another.
    void keys(const std::vector<std::string>& names);
    // The pane's window given a new size.
    void resize(int columns, int lines);
    // A tmux format of the pane ("#{cursor_y}").
    std::string query(std::string_view format);
    // The program's process id.
    pid_t program_pid();
    // Waits (20 s at most) for the program to end; its exit status then (128 and the signal's
    // number when a signal ended it).
    std::optional<int> wait_for_exit();
    // The program's exit status if it has ended; does not wait.
    std::optional<int> exit_status();

  private:
    std::string tmux(std::vector<std::string> arguments);
    std::string status_file() const;

    std::string folder_;
    std::string socket_;
};

// A 40-column page's text as the terminal shows it: each cell two columns, the second blank.
std::string doubled(std::string_view text);

}  // namespace newcomer::testing
