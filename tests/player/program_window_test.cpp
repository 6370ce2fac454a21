// The program's window as the player meets it: its caption and size, the screen it shows, the
// closing prompt, Alt+Enter, and the close button.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/support/player_harness.h"

namespace newcomer::testing {
namespace {

constexpr int window_width = 640;
constexpr int window_height = 400;

void record_exit_time(PlayerHarness& h) {
    const double ms = h.exit_time().count();
    ::testing::Test::RecordProperty("exit_ms", std::to_string(ms));
    std::cout << "[ measured ] end " << ms << " ms after the last action\n";
}

// The closing prompt of the 80-column screen: blank rows and, on row 25, the prompt in light
// grey on black.
::testing::AssertionResult shows_closing_prompt(const DecodedScreen& screen) {
    if (screen.cols() != 80 || screen.rows() != 25) {
        return ::testing::AssertionFailure() << "not the 80x25 screen\n" << screen.describe();
    }
    for (int row = 1; row < 25; ++row) {
        if (auto blank = screen.row_blank(row, 0); !blank) return blank;
    }
    return screen.shows(25, 1, "Press any key to continue", 7, 0);
}

// Runs on the SDL 1.2 the program was built with, and on sdl12-compat where it is installed.
class ProgramWindow : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        if (GetParam()) {
            options_.preload = sdl12_compat_library();
            if (options_.preload.empty()) GTEST_SKIP() << "sdl12-compat is not installed";
        }
    }
    ProgramOptions options_;
};

TEST_P(ProgramWindow, OpensCaptionedUntitledAt640x400AndClosesWithStatusZero) {
    PlayerHarness h(options_);
    ASSERT_TRUE(h.wait_for_window());
    const auto info = h.window_info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "Untitled");
    EXPECT_EQ(info->width, window_width);
    EXPECT_EQ(info->height, window_height);

    const auto picture = h.settled_window_picture();
    ASSERT_TRUE(picture) << "the window never showed the same picture twice in a row";
    ASSERT_EQ(picture->width, window_width);
    ASSERT_EQ(picture->height, window_height);
    const auto screen = h.decode(*picture);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->unknown_cells(), 0) << screen->describe();

    ASSERT_TRUE(h.request_close());
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status) << "the program did not end after the close request";
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();
    record_exit_time(h);
}

INSTANTIATE_TEST_SUITE_P(SdlLibrary, ProgramWindow, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Sdl12Compat" : "Sdl12"; });

TEST(ProgramStart, FromAnotherFolderShowsItsScreenAndEndsOnAKey) {
    TempFolder elsewhere;
    ProgramOptions o;
    o.working_folder = elsewhere.path().string();
    PlayerHarness h(o);
    ASSERT_TRUE(h.wait_for_window());
    ASSERT_TRUE(h.wait_for_screen(shows_closing_prompt));

    h.key("space");
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status) << "a key at the closing prompt did not end the program";
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();
    record_exit_time(h);
}

TEST(ProgramStart, WithoutADisplayEndsWithStatus100) {
    TempFolder folder;
    ProcessOptions o;
    o.argv = {NEWCOMER_PROGRAM};
    o.unset_env = {"DISPLAY", "WAYLAND_DISPLAY", "LD_PRELOAD"};
    o.set_env = {{"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}};
    o.stderr_path = folder.file("err");
    ChildProcess program(o);
    const auto status = program.wait_for_exit(30s);
    ASSERT_TRUE(status) << "the program did not end without a display";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 100);
    EXPECT_TRUE(read_file(folder.file("err")).starts_with("Unable to init SDL: "))
        << read_file(folder.file("err"));
}

TEST(ProgramClose, WhileTheGameWaitsForAKeyEndsWithStatusZero) {
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    ASSERT_TRUE(h.wait_for_screen(shows_closing_prompt));

    ASSERT_TRUE(h.request_close());
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status) << "the program did not end after the close request";
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();
    record_exit_time(h);
}

// Under Xvfb SDL lists one full-screen mode, the screen's own 1024 x 768. That is the best fit
// for the 640 x 400 picture and also the best 4:3 fit, so Alt+Enter goes to full screen with
// the picture centred, and the next Alt+Enter, finding no other 4:3 mode, back to the window.
TEST(ProgramFullScreen, AltEnterGoesFullScreenCentredAndBackToTheWindow) {
    const DisplaySize screen_size{1024, 768, 24};
    PlayerHarness h({}, screen_size);
    ASSERT_TRUE(h.wait_for_window());
    ASSERT_TRUE(h.wait_for_screen(shows_closing_prompt));
    const auto windowed = h.settled_window_picture();
    ASSERT_TRUE(windowed);
    const auto window_place = h.window_info();
    ASSERT_TRUE(window_place);
    const int x0 = (screen_size.width - window_width) / 2;
    const int y0 = (screen_size.height - window_height) / 2;

    const auto alt_enter = [&] {
        h.focus();
        h.key_down("alt");
        h.key("Return");
        h.key_up("alt");
    };

    alt_enter();
    EXPECT_TRUE(h.wait_for_picture_on_screen(x0, y0, *windowed));

    alt_enter();
    EXPECT_TRUE(h.wait_for_picture_on_screen(window_place->x, window_place->y, *windowed))
        << "not back in the window";
    const auto info = h.window_info();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->viewable);
    EXPECT_EQ(info->width, window_width);
    EXPECT_EQ(info->height, window_height);
    EXPECT_TRUE(h.wait_for_screen(shows_closing_prompt));

    ASSERT_TRUE(h.request_close());
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success()) << status->describe();
}

}  // namespace
}  // namespace newcomer::testing
