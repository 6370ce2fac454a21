// SPDX-License-Identifier: GPL-2.0-or-later
// Full-screen switching: choosing among SDL's modes, and the Alt+Enter steps.

#include "console/window/full_screen.h"

#include <gtest/gtest.h>

namespace newcomer {
namespace {

using Modes = std::vector<std::pair<int, int>>;

// A typical list, largest first as SDL gives it.
const Modes kDesktopModes{{1920, 1080}, {1280, 1024}, {1024, 768}, {800, 600},
                          {720, 400},   {640, 480},   {640, 400}};

// The expected values are indices into the case's own list, counted from 0, and empty when no mode
// qualifies. The two searches are independent: a list can have a best fit and no 4:3 fit.
TEST(FullScreenCandidates, BestFitAndBest43Fit) {
    struct Case {
        const char* name;
        Modes modes;
        int content_width, content_height;
        std::optional<std::size_t> best, best_4_3;
    };
    // Waste is the spare width plus the spare height. For 640 x 400, 800 x 480 wastes 160 + 80 and
    // 720 x 560 wastes 80 + 160, so both give 240 and the later index wins. The 4:3 test rounds
    // down: 1366 * 3 / 4 is 1024, so 1366 x 1024 counts, while 1280 x 1024 does not, as 1280 * 3 /
    // 4 is 960. Doubling 512 x 385 would need 1024 x 770 and pick index 1; the expected 0 shows
    // that it is left alone.
    const Case cases[] = {
        {"no modes (or SDL takes any size)", {}, 640, 400, std::nullopt, std::nullopt},
        {"exact size and a 4:3 mode", kDesktopModes, 640, 400, 6, 5},
        {"nothing wide enough", {{512, 384}, {320, 200}}, 640, 400, std::nullopt, std::nullopt},
        {"too low", {{1024, 300}}, 640, 400, std::nullopt, std::nullopt},
        {"only wider than 639 qualifies", {{639, 480}, {800, 600}}, 600, 400, 1, 1},
        {"equal waste: the later mode", {{800, 480}, {720, 560}}, 640, 400, 1, std::nullopt},
        {"4:3 in integer division", {{1366, 1024}, {1280, 1024}}, 640, 400, 1, 0},
        {"small content searched at double size",
         {{640, 400}, {600, 800}, {320, 200}},
         320,
         200,
         0,
         std::nullopt},
        {"512 x 385 is not doubled", {{640, 480}, {1024, 800}}, 512, 385, 0, 0},
    };
    for (const Case& c : cases) {
        const FullScreenCandidates found =
            choose_full_screen_modes(c.modes, c.content_width, c.content_height);
        EXPECT_EQ(found.best, c.best) << c.name;
        EXPECT_EQ(found.best_4_3, c.best_4_3) << c.name;
    }
}

// Presses Alt+Enter once and returns the video mode the next frame sets.
VideoMode press(WindowState& window) {
    ++window.full_screen_toggle;
    // The result holds positions in window.modes, so it has to be computed again whenever that
    // list changes.
    const FullScreenCandidates found = choose_full_screen_modes(window.modes, 640, 400);
    step_full_screen(window, found);
    // Asked for after the step, because the answer depends on the full_screen value the step has
    // just set.
    return video_mode_for(window, found, 640, 400);
}

// full_screen runs 0 for the window, 1 for the best fit, 2 for the 4:3 fit, then 0 again. The last
// member of VideoMode is true for full screen.
TEST(FullScreenSteps, WindowBestFitBest43FitAndBack) {
    WindowState window;
    window.modes = kDesktopModes;
    EXPECT_EQ(press(window), (VideoMode{640, 400, true}));
    EXPECT_EQ(window.full_screen, 1);
    EXPECT_EQ(press(window), (VideoMode{640, 480, true}));
    EXPECT_EQ(window.full_screen, 2);
    EXPECT_EQ(press(window), (VideoMode{640, 400, false}));
    EXPECT_EQ(window.full_screen, 0);
}

// 800 x 600 wastes 160 + 200 against 384 + 368 for 1024 x 768, and both are 4:3. Best and best_4_3
// are therefore the same index, and the second press skips state 2, which would set the same mode
// again.
TEST(FullScreenSteps, BestFitThatIs43GoesStraightBackToTheWindow) {
    WindowState window;
    window.modes = {{1024, 768}, {800, 600}};
    EXPECT_EQ(press(window), (VideoMode{800, 600, true}));
    EXPECT_EQ(press(window), (VideoMode{640, 400, false}));
}

TEST(FullScreenSteps, WithoutAQualifyingModeAltEnterDoesNothing) {
    for (const Modes& modes : {Modes{}, Modes{{512, 384}, {320, 240}}}) {
        WindowState window;
        window.modes = modes;
        EXPECT_EQ(press(window), (VideoMode{640, 400, false}));
        EXPECT_EQ(window.full_screen, 0);
        EXPECT_EQ(window.full_screen_toggle, 0);  // the press is used up all the same
    }
}

TEST(FullScreenSteps, OnePressPerFrame) {
    WindowState window;
    window.modes = kDesktopModes;
    // Three presses are queued before any frame takes one. Each step uses up a single press, so
    // full_screen goes 0, 1, 2, 0 while the count falls 3, 2, 1, 0.
    window.full_screen_toggle = 3;
    const FullScreenCandidates found = choose_full_screen_modes(window.modes, 640, 400);
    EXPECT_TRUE(step_full_screen(window, found));
    EXPECT_EQ(window.full_screen, 1);
    EXPECT_EQ(window.full_screen_toggle, 2);
    EXPECT_TRUE(step_full_screen(window, found));
    EXPECT_TRUE(step_full_screen(window, found));
    EXPECT_EQ(window.full_screen, 0);
    EXPECT_FALSE(step_full_screen(window, found));  // nothing left to take
    EXPECT_EQ(window.full_screen_toggle, 0);
}

TEST(FullScreenSteps, FullScreenWithoutItsModeFallsBackToTheWindow) {
    // Full screen in the 4:3 fit, then the content changes so that no 4:3 mode qualifies.
    WindowState window;
    window.modes = {{1280, 1024}, {1280, 800}};
    // Set directly, since stepping could not reach state 2 with this list: neither 1280 x 1024 nor
    // 1280 x 800 is 4:3.
    window.full_screen = 2;
    const FullScreenCandidates found = choose_full_screen_modes(window.modes, 1280, 800);
    // A best fit exists here, 1280 x 800 itself, yet the window is chosen instead of it. The call
    // also resets full_screen, so it must come before the check below.
    EXPECT_EQ(video_mode_for(window, found, 1280, 800), (VideoMode{1280, 800, false}));
    EXPECT_EQ(window.full_screen, 0);
}

TEST(FullScreenModes, OnSdl12CompatOnlyTheScreensOwnSizeIsAMode) {
    // sdl12-compat lists, under the screen's own size, sizes it fakes by scaling.
    const Modes listed{{1920, 1080}, {1680, 1050}, {1280, 1024}, {1024, 768}, {640, 480}};
    // The list is cut down only when the library is sdl12-compat and the desktop size is known and
    // listed. In the other cases it comes back whole, in its order.
    const struct {
        const char* name;
        PixelSize desktop;
        bool sdl12_compat;
        Modes expected;
    } cases[] = {
        {"sdl12-compat", {1920, 1080}, true, {{1920, 1080}}},
        {"the classic library: its real modes", {1920, 1080}, false, listed},
        {"screen size unknown", {}, true, listed},
        {"screen size not listed", {1366, 768}, true, listed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(real_full_screen_modes(listed, c.desktop, c.sdl12_compat), c.expected) << c.name;

    // The full-screen steps then go from the window to the screen's size and straight back.
    WindowState window;
    // 1920 x 1080 is the only mode left and is not 4:3 (1920 * 3 / 4 is 1440), so there is no
    // second full-screen step.
    window.modes = real_full_screen_modes(listed, {1920, 1080}, true);
    EXPECT_EQ(press(window), (VideoMode{1920, 1080, true}));
    EXPECT_EQ(press(window), (VideoMode{640, 400, false}));
}

}  // namespace
}  // namespace newcomer
