// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game in a desktop window: the front end of the desktop program (front_end.h). Two
// threads: the game on its own, the main loop on the program's thread at the original program's
// pace (a pass every 16 ms, a render pass and an event pass in turn). The window opens at the
// size the command line and the remembered window ask for, within the screen, and is remembered
// again at the end.

#include <filesystem>
#include <optional>
#include <string>

#include "frontends/common/front_end.h"
#include "frontends/common/program_window.h"
#include "frontends/desktop/command_line.h"
#include "frontends/desktop/settings_text.h"
#include "runtime/runtime_sides.h"

namespace newcomer {

// What the launcher learns for the window before anything starts.
struct WindowStart {
    WindowOptions options;                               // the command line's
    std::optional<SavedWindow> saved;                    // the remembered window, if any
    std::optional<std::filesystem::path> settings_file;  // nothing: none to write at the end
    bool speech = false;                                 // remembered with the window
    std::string cannot_open;  // the display named when SDL cannot start (DisplayChoice)
};

class DesktopFrontEnd : public FrontEnd {
  public:
    DesktopFrontEnd(EventSide rt, WindowStart start);

    // Docks and task bars find the window's desktop entry by its class.
    std::optional<int> open() override;
    std::uint32_t sdl_subsystems() const override;
    // Names the display SDL could not open.
    void sdl_not_started() override;
    // The window set up, and its size and shape chosen for the screen SDL reports; a --scale
    // larger than the screen holds is refused (status 2).
    std::optional<int> start() override;
    KeyRouting& key_routing() override { return window_.events().routing(); }

    bool show() override { return window_.show(); }
    bool read() override { return window_.read(); }

    // The pointer hidden and freed, the window remembered for the next start.
    void end() override;

  private:
    EventSide rt_;
    WindowStart start_;
    ProgramWindow window_;
};

}  // namespace newcomer
