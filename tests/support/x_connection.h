#pragma once
// A connection of the test to the virtual display, for what the command-line tools cannot do:
// asking a window to close as the window manager's close button does, and reading window
// geometry and state.

#include <memory>
#include <optional>
#include <string>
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
    // Nothing when the window no longer exists.
    std::optional<WindowInfo> info(WindowId window);
    // The windows directly below the root, bottom of the stack first.
    std::vector<WindowInfo> top_level_windows();
    // The pixels of a viewable window (the root window for the whole screen), read from the
    // server as xwd reads them; nothing when the window cannot be read.
    std::optional<Picture> capture(WindowId window);
    WindowId root() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace newcomer::testing
