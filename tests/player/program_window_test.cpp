// SPDX-License-Identifier: GPL-2.0-or-later
// The program as the player meets it: the window's caption and size, the screen it shows, its
// text files found from any folder, the closing prompt, and the close button.

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "tests/support/game_script.h"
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

    // The title screen, once the game has drawn it all: before that the window may rest on the
    // blank 80-column screen for as long as the game takes to start, and on a slow machine it
    // may first open for a page the game has not finished setting up, and grow from there.
    ASSERT_TRUE(h.wait_for_screen(shows_map(title_screen(kLightGrey))));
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
    // A screenshot tool's dump of the settled window holds the same picture.
    const Picture dumped = h.dump_window_with_xwd();
    EXPECT_TRUE(dumped == *picture) << "xwd dumped another picture";
    const auto dumped_screen = h.decode(dumped);
    ASSERT_TRUE(dumped_screen);
    EXPECT_EQ(dumped_screen->unknown_cells(), 0) << dumped_screen->describe();

    ASSERT_TRUE(h.close_ends_with_status_zero());
    record_exit_time(h);
}

INSTANTIATE_TEST_SUITE_P(SdlLibrary, ProgramWindow, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "Sdl12Compat" : "Sdl12"; });

// The text files are looked up beside the program, whatever folder it was started from: the
// story's first page and the first scene show their lines. Then the player quits with real keys.
TEST(ProgramStart, FromAnotherFolderFindsItsTextFilesAndQuitsThroughTheClosingPrompt) {
    const std::vector<std::string> story = text_file_beside_program("9.STY");
    const std::vector<std::string> scenes = text_file_beside_program("9.TXT");
    ASSERT_FALSE(story.empty());
    ASSERT_GE(scenes.size(), 5u);
    TempFolder elsewhere;
    ProgramOptions o;
    o.working_folder = elsewhere.path().string();
    PlayerHarness h(o);
    ASSERT_TRUE(h.wait_for_window());
    ASSERT_TRUE(h.wait_for_screen(shows_map(title_screen(kLightGrey))));

    // One key at a time, each once the screen shows that the game waits for it: a menu forgets
    // keys typed ahead.
    ASSERT_TRUE(h.key_until("Return", shows_map(story_page(story, 1))));
    // Escape leaves the story; the title screen is red after it.
    ASSERT_TRUE(h.key_until("Escape", shows_map(title_screen(kRed))));
    ASSERT_TRUE(h.key_until("Down", highlighted(2, " PLAY GAME ")));
    ASSERT_TRUE(h.key_until("Return", all_of({text_box({scenes.begin(), scenes.begin() + 5}, false),
                                              menu({" GO NORTH ", " GO SOUTH ", " CRY "})})));
    ASSERT_TRUE(h.key_until("Escape", quit_prompt()));
    ASSERT_TRUE(h.key_until("y", closing_prompt()));
    ASSERT_TRUE(h.key_until_exit("space"));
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

}  // namespace
}  // namespace newcomer::testing
