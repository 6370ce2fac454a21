// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/scaled_window.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/poll_until.h"

namespace newcomer::testing {

// Checks a scaled picture by reducing a capture to the picture's own size and decoding that as a
// text screen. wait_for_scaled_screen repeats this until a capture has the right size, is black
// around the area, decodes and passes the caller's check, and it keeps the reason of the latest
// miss for the failure message. move_and_resize is a separate step that gives the window its place
// and size.
Picture sample_down(const Picture& window, const PictureArea& area, int picture_width,
                    int picture_height) {
    Picture picture;
    picture.width = picture_width;
    picture.height = picture_height;
    picture.rgb.reserve(static_cast<std::size_t>(picture_width) *
                        static_cast<std::size_t>(picture_height));
    for (int y = 0; y < picture_height; ++y) {
        // This is (y + 1/2) * height / picture_height in whole numbers. With an area 600 high for
        // 400 rows, row 0 reads 600 / 800 = 0, row 1 reads 1800 / 800 = 2, and row 399 reads 599,
        // still inside the area.
        const int window_y = area.y + (2 * y + 1) * area.height / (2 * picture_height);
        for (int x = 0; x < picture_width; ++x) {
            const int window_x = area.x + (2 * x + 1) * area.width / (2 * picture_width);
            picture.rgb.push_back(window.at(window_x, window_y));
        }
    }
    return picture;
}

::testing::AssertionResult wait_for_scaled_screen(PlayerHarness& h, int window_width,
                                                  int window_height, const PictureArea& area,
                                                  const ScreenCheck& check, bool whole_screen,
                                                  std::chrono::milliseconds timeout) {
    std::string last = "no capture was taken";
    std::optional<ExitStatus> ended;
    const bool seen = poll_until(
        [&] {
            // Returning true here only stops the polling early, since a program that has ended
            // will show nothing more.
            if ((ended = h.exit_status())) return true;
            try {
                const Picture window = whole_screen ? h.capture_screen() : h.capture_window();
                // The size comes first because the area's coordinates only fit a window of the
                // expected size.
                if (window.width != window_width || window.height != window_height) {
                    last = "the window is ";
                    last += std::to_string(window.width) + "x" + std::to_string(window.height);
                } else if (!window.uniform_outside(area.x, area.y, area.width, area.height, 0)) {
                    last = "not black around the picture";
                } else if (const auto screen = h.decode(sample_down(window, area))) {
                    const auto result = check(*screen);
                    if (result) return true;
                    last = result.message();
                } else {
                    last = "the picture sampled down is no text screen";
                }
            } catch (const std::exception& e) {
                last = e.what();  // the window may be changing its size
            }
            return false;
        },
        timeout, std::chrono::milliseconds(20));
    // This must be asked before `seen`, which is true for an ended program as well.
    if (ended) {
        return ::testing::AssertionFailure()
               << "the program ended (" << ended->describe() << "); last seen: " << last << "\n"
               << h.program_output();
    }
    if (seen) return ::testing::AssertionSuccess();
    std::ostringstream where;
    where << area.width << "x" << area.height << "+" << area.x << "+" << area.y;
    return ::testing::AssertionFailure()
           << "a " << window_width << "x" << window_height << " window showing the picture at "
           << where.str() << " was not seen within " << timeout.count() << " ms: " << last;
}

::testing::AssertionResult move_and_resize(PlayerHarness& h, int width, int height) {
    const std::string window = std::to_string(h.window());
    // The move goes first and waits for its effect (--sync). The resize does not wait, so the
    // caller has to wait for the new size.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"xdotool", "windowmove", "--sync", window, "0", "0"},
          std::vector<std::string>{"xdotool", "windowsize", window, std::to_string(width),
                                   std::to_string(height)}}) {
        const ToolResult r =
            run_tool(command, {{"DISPLAY", h.display().name()}}, std::chrono::seconds(10));
        // A run without an exit status fails just like one with a bad status; command[1] names the
        // xdotool step.
        if (!r.status || !r.status->success())
            return ::testing::AssertionFailure() << command[1] << ": " << r.err;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace newcomer::testing
