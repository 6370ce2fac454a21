// SPDX-License-Identifier: GPL-2.0-or-later
// The window at the sizes the player chooses: --scale and --aspect at the start, a window
// resized by the window manager, and full screen. Each shows the picture as large as fits,
// sharp, with black bars around it, and read back down it is the screen cell for cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/game_screens.h"
#include "tests/support/player_harness.h"
#include "tests/support/scaled_window.h"

namespace newcomer::testing {
namespace {

// Room for the window at twice its size, as on a full HD screen.
constexpr DisplaySize kFullHd{1920, 1080, 24};

ScreenCheck title() {
    return shows_map(title_screen(kLightGrey));
}

// Whether every row of `window` is a whole row of `picture` with each pixel drawn n times, the
// rows in order, each at most one row from where its share of the height puts it: the picture
// enlarged n times across and by nearest rows down, nothing blended.
::testing::AssertionResult rows_of_picture_rows(const Picture& window, const Picture& picture,
                                                int n) {
    if (window.width != picture.width * n)
        return ::testing::AssertionFailure() << "the window is not " << n << " pictures wide";
    int last = 0;
    for (int y = 0; y < window.height; ++y) {
        const int near = y * picture.height / window.height;
        bool found = false;
        for (int r = std::max(last, near - 1); r <= std::min(picture.height - 1, near + 1); ++r) {
            bool same = true;
            for (int x = 0; x < window.width && same; ++x)
                same = window.at(x, y) == picture.at(x / n, r);
            if (same) {
                found = true;
                last = r;
                break;
            }
        }
        if (!found) {
            return ::testing::AssertionFailure()
                   << "window row " << y << " is no picture row near " << near;
        }
    }
    return ::testing::AssertionSuccess();
}

struct StartSize {
    const char* name;
    std::vector<std::string> args;
    int width, height;  // the window
    PictureArea area;   // the picture in it
};

// Named in the test list by its name.
void PrintTo(const StartSize& c, std::ostream* out) {
    *out << c.name;
}

class WindowStartSize : public ::testing::TestWithParam<StartSize> {};

TEST_P(WindowStartSize, OpensAtItsSizeWithTheTitleScreenCellExact) {
    const StartSize& c = GetParam();
    ProgramOptions options;
    options.args = c.args;
    PlayerHarness h(options, kFullHd);
    ASSERT_TRUE(h.wait_for_window());
    // The size is read once the title screen shows: on a slow machine the window may first open
    // for the blank start-up page, before the game's first page, and grow to it.
    ASSERT_TRUE(wait_for_scaled_screen(h, c.width, c.height, c.area, title()));
    const auto info = h.window_info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->width, c.width);
    EXPECT_EQ(info->height, c.height);

    // Sharp: every pixel n times across, every row a picture row (at whole multiples each
    // picture pixel an n x n square).
    const Picture window = h.capture_window();
    EXPECT_TRUE(rows_of_picture_rows(window, sample_down(window, c.area), c.area.width / 640));
    EXPECT_TRUE(h.close_ends_with_status_zero());
}

INSTANTIATE_TEST_SUITE_P(
    Options, WindowStartSize,
    ::testing::Values(
        StartSize{"Default", {}, 640, 400, {0, 0, 640, 400}},
        StartSize{"ScaleTwo", {"--scale", "2"}, 1280, 800, {0, 0, 1280, 800}},
        // Each pixel 1.2 times as tall as wide.
        StartSize{"Aspect", {"--aspect"}, 640, 480, {0, 0, 640, 480}},
        StartSize{"AspectScaleTwo", {"--aspect", "--scale=2"}, 1280, 960, {0, 0, 1280, 960}}),
    [](const auto& param) { return std::string(param.param.name); });

struct Resize {
    const char* name;
    std::vector<std::string> args;
    int width, height;  // the size the window manager gives the window
    PictureArea area;
};

// Named in the test list by its name.
void PrintTo(const Resize& c, std::ostream* out) {
    *out << c.name;
}

class WindowResized : public ::testing::TestWithParam<Resize> {};

// The window manager's resizing (xdotool), as when the player drags an edge or maximises.
TEST_P(WindowResized, ShowsThePictureScaledWithBarsAndStillTakesKeys) {
    const Resize& c = GetParam();
    ProgramOptions options;
    options.args = c.args;
    PlayerHarness h(options, kFullHd);
    ASSERT_TRUE(h.wait_for_window());
    const auto opened = h.window_info();
    ASSERT_TRUE(opened);
    ASSERT_TRUE(wait_for_scaled_screen(h, opened->width, opened->height,
                                       {0, 0, opened->width, opened->height}, title()));
    // Into the top-left corner first, so that the grown window stays on the screen.
    ASSERT_TRUE(move_and_resize(h, c.width, c.height));
    ASSERT_TRUE(wait_for_scaled_screen(h, c.width, c.height, c.area, title()));

    // The game goes on as before: the menu's highlight follows the arrow key.
    h.key("Down");
    EXPECT_TRUE(wait_for_scaled_screen(h, c.width, c.height, c.area,
                                       shows_map(title_screen(kLightGrey, 2))));
    EXPECT_TRUE(h.close_ends_with_status_zero());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowResized,
                         ::testing::Values(
                             // Wider than the picture's shape: bars left and right.
                             Resize{"Wide", {}, 1600, 800, {160, 0, 1280, 800}},
                             // Taller: bars above and below, at a size that is no whole multiple.
                             Resize{"Tall", {}, 1000, 700, {0, 37, 1000, 625}},
                             Resize{"Narrow", {}, 960, 1000, {0, 200, 960, 600}},
                             // 4:3 in a wide window.
                             Resize{"AspectWide", {"--aspect"}, 1600, 900, {200, 0, 1200, 900}}),
                         [](const auto& param) { return std::string(param.param.name); });

struct FullScreen {
    const char* name;
    std::vector<std::string> args;
    bool starts_full_screen;
    PictureArea area;  // on the 1024 x 768 screen
};

// Named in the test list by its name.
void PrintTo(const FullScreen& c, std::ostream* out) {
    *out << c.name;
}

class WindowFullScreen : public ::testing::TestWithParam<FullScreen> {};

// Under Xvfb the only full-screen mode is the screen's own 1024 x 768: the best fit and the best
// 4:3 fit at once, so Alt+Enter goes to full screen, and the next one back to the window. In
// full screen the picture is as large as the screen holds. A window manager runs, as on a
// desktop: sdl12-compat's full screen is the window manager's doing.
TEST_P(WindowFullScreen, ShowsThePictureAsLargeAsTheScreenHoldsAndAltEnterGoesBack) {
    const FullScreen& c = GetParam();
    const DisplaySize screen{1024, 768, 24};
    ProgramOptions options;
    options.args = c.args;
    options.window_manager = true;
    PlayerHarness h(options, screen);
    ASSERT_TRUE(h.wait_for_window());
    const bool four_by_three = c.area.width * 3 == c.area.height * 4;
    const int width = 640;
    const int height = four_by_three ? 480 : 400;
    const auto alt_enter = [&] {
        // The window that has the keyboard: SDL 2 may have replaced the first one.
        ASSERT_TRUE(h.wait_for_window());
        h.key_down("alt");
        h.key("Return");
        h.key_up("alt");
    };
    if (!c.starts_full_screen) {
        ASSERT_TRUE(wait_for_scaled_screen(h, width, height, {0, 0, width, height}, title()));
        alt_enter();
    }
    EXPECT_TRUE(wait_for_scaled_screen(h, screen.width, screen.height, c.area, title(), true));

    alt_enter();
    ASSERT_TRUE(h.wait_for_window());
    EXPECT_TRUE(wait_for_scaled_screen(h, width, height, {0, 0, width, height}, title()))
        << "not back in the window";
    EXPECT_TRUE(h.close_ends_with_status_zero());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, WindowFullScreen,
    ::testing::Values(FullScreen{"AltEnter", {}, false, {0, 64, 1024, 640}},
                      FullScreen{"AltEnterAspect", {"--aspect"}, false, {0, 0, 1024, 768}},
                      FullScreen{"FullScreenOption", {"--fullscreen"}, true, {0, 64, 1024, 640}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace newcomer::testing
