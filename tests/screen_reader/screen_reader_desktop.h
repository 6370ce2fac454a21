// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A desktop of the test's own, as a blind player's is, for Debian's Orca and the programs it
// reads: a private X server (Xvfb) with a window manager, a session bus, the accessibility bus
// (AT-SPI) on it, the stand-in speech server, and Orca at its first-run defaults. Programs
// started with environment() find all of them and nothing of the machine's own: the home,
// configuration, data, cache and runtime folders are the desktop's, settings kept through
// GSettings stay in memory, and Orca is started so that it neither looks for nor ends any other
// Orca of the user (its own launcher refuses to start beside one, or with --replace ends
// them all), so one running on the machine, or in a test beside this one, is never touched.
//
// Keys go to the window that has the focus as a keyboard sends them (the X server's test
// extension), so that Orca hears them first, as it does a player's.

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/screen_reader/voice_server.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/support/x_connection.h"

namespace newcomer::testing {

using Environment = std::vector<std::pair<std::string, std::string>>;

class ScreenReaderDesktop {
  public:
    // The display, its window manager and the buses; Orca once start_orca() is called. Throws
    // std::runtime_error naming what did not start.
    explicit ScreenReaderDesktop(VoiceServer::Voice voice = {});
    ~ScreenReaderDesktop();
    ScreenReaderDesktop(const ScreenReaderDesktop&) = delete;
    ScreenReaderDesktop& operator=(const ScreenReaderDesktop&) = delete;

    // Starts Orca and waits until it says that it reads the screen ("Screen reader on.").
    // Throws std::runtime_error when it does not.
    void start_orca(std::chrono::milliseconds timeout = std::chrono::seconds(60));
    // Ends Orca (as the desktop's logout ends it).
    void stop_orca();
    bool orca_runs();
    // What Orca logged, for a failure's message.
    std::string orca_log() const;

    // What a program started here needs: the display, the buses, the speech server, the
    // desktop's own folders.
    Environment environment() const;
    const std::string& display() const { return display_.name(); }
    const std::filesystem::path& folder() const { return folder_.path(); }

    VoiceServer& voice() { return voice_; }
    // Presses and lets go of a key (xdotool's names: "Down", "Return", "y", "ctrl+r").
    void key(std::string_view name);
    // Gives the keyboard focus to the first top-level window whose name holds `name_part`;
    // false when none shows within the time-out.
    bool focus_window(std::string_view name_part,
                      std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // The name of the window with the keyboard focus (the browser's shows the page's title).
    std::string focused_window_name();

  private:
    TempFolder folder_;
    VirtualDisplay display_;
    VoiceServer voice_;
    std::string bus_address_;
    std::unique_ptr<ChildProcess> window_manager_;
    std::unique_ptr<ChildProcess> session_bus_;
    std::unique_ptr<ChildProcess> accessibility_bus_;
    std::unique_ptr<ChildProcess> orca_;
    int orca_starts_ = 0;
    std::unique_ptr<XConnection> x_;
};

}  // namespace newcomer::testing
