// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A connection of the test to the virtual display, for what the command-line tools cannot do
// or do slowly: asking a window to close as the window manager's close button does, reading
// window geometry and state, and reading a window's picture.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/picture.h"

namespace newcomer::testing {

using WindowId = unsigned long;

struct WindowInfo {
    WindowId id = 0;
    int x = 0, y = 0;  // position on the screen
    int width = 0, height = 0;
    bool viewable = false;
    bool override_redirect = false;  // a full-screen window bypassing the window manager
    std::string name;
};

class XConnection {
  public:
    // Throws std::runtime_error when the display cannot be opened.
    explicit XConnection(const std::string& display_name);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // Sends WM_PROTOCOLS / WM_DELETE_WINDOW, the window manager's close request; false when it
    // could not be sent.
    bool request_close(WindowId window);
    // Presses and lets go of one key, as xdotool names it ("Return", "y", "Y", "ctrl+Pause",
    // "alt+Return"), with the server's test extension: the modifiers pressed first and let go
    // last, a letter's capital with Shift. The presses and releases go to the server in one
    // write and are taken in one pass, so that however busy the machine, the key is never held
    // long enough to repeat (the server's and SDL's key repeat). Throws std::invalid_argument
    // for a name that is no key of the keyboard.
    void tap(std::string_view combination);

    // Puts the mouse pointer at (x, y) of `window`.
    void move_pointer(WindowId window, int x, int y);
    // The mouse pointer's picture as the server shows it now, in ARGB (alpha 0: clear), and its
    // hot spot; nothing when it cannot be read.
    struct PointerImage {
        int width = 0, height = 0;
        int hot_x = 0, hot_y = 0;
        std::vector<std::uint32_t> argb;  // row by row
        std::uint32_t at(int x, int y) const {
            return argb[static_cast<std::size_t>(y * width + x)];
        }
    };
    std::optional<PointerImage> pointer_image();

    // Nothing when the window no longer exists.
    std::optional<WindowInfo> info(WindowId window);
    // The windows directly below the root, bottom of the stack first.
    std::vector<WindowInfo> top_level_windows();
    WindowId root_window();

    // The picture of the window (of the whole screen for the root window) as the server holds
    // it, in 24-bit colours. Throws std::runtime_error when it cannot be read, for instance
    // when the window has gone or is not mapped.
    Picture capture(WindowId window);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace newcomer::testing
