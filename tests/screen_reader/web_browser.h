// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A web browser on the screen reader's desktop, as a blind player starts it: Debian's Chromium
// or Firefox ESR in a window, with a fresh profile of its own, its accessibility on for the
// screen reader (Chromium's renderer accessibility and its AT-SPI bridge; Firefox's through
// GNOME_ACCESSIBILITY), opened on a page.

#include <memory>
#include <string>

#include "tests/screen_reader/screen_reader_desktop.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {

enum class Browser { chromium, firefox };

class WebBrowser {
  public:
    // Starts the browser on `address`; throws std::system_error when it cannot be run.
    WebBrowser(ScreenReaderDesktop& desktop, Browser browser, const std::string& address);
    ~WebBrowser();
    WebBrowser(const WebBrowser&) = delete;
    WebBrowser& operator=(const WebBrowser&) = delete;

    // What the browser's window names end with: "Chromium", "Mozilla Firefox".
    const char* window_name() const;
    bool runs();
    std::string log() const;

  private:
    Browser browser_;
    TempFolder profile_;
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace newcomer::testing
