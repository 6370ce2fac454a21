// The program as the player meets it: the window's caption and size, the screen it shows, its
// text files found from any folder, the closing prompt, and the close button.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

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

// The title screen with its main menu waiting for a key: the credits, the first option
// highlighted and the instruction line. (Its frames are light grey at the start and red after
// the story, so they are left out.)
::testing::AssertionResult shows_title_screen(const DecodedScreen& screen) {
    if (screen.cols() != 40 || screen.rows() != 25) {
        return ::testing::AssertionFailure() << "not the 40x25 screen\n" << screen.describe();
    }
    const struct {
        int row, col;
        const char* text;
        int fg, bg;
    } expected[] = {
        {4, 21, " READ STORY ", 0, 3},
        {5, 21, " PLAY GAME ", 4, 0},
        {6, 21, " QUIT ", 4, 0},
        {19, 3, "USE THE ARROW KEYS TO SELECT OPTION", 4, 0},
    };
    for (const auto& e : expected) {
        if (auto shown = screen.shows(e.row, e.col, e.text, e.fg, e.bg); !shown) return shown;
    }
    return screen.shows(5, 3, "NEWCOMER");
}

::testing::AssertionResult shows_quit_prompt(const DecodedScreen& screen) {
    return screen.shows(12, 24, " QUIT (Y/N) ", 0, 3);
}

// An option of the menu highlighted, black on cyan.
std::function<::testing::AssertionResult(const DecodedScreen&)> highlighted(int row,
                                                                            std::string option) {
    return
        [row, option](const DecodedScreen& screen) { return screen.shows(row, 21, option, 0, 3); };
}

std::function<::testing::AssertionResult(const DecodedScreen&)> text_at(int row, int col,
                                                                        std::string text) {
    return [row, col, text](const DecodedScreen& screen) { return screen.shows(row, col, text); };
}

// The first line of one of the game's text files, as the build put them beside the program.
std::string first_line_of(const std::string& name) {
    const std::string text =
        read_file((std::filesystem::path(NEWCOMER_PROGRAM).parent_path() / name).string());
    return text.substr(0, text.find_first_of("\r\n"));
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

    // The title screen, once the game has drawn it all: before that the window may rest on the
    // blank 80-column screen for as long as the game takes to start.
    ASSERT_TRUE(h.wait_for_screen(shows_title_screen));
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
// story and the first scene show their first lines. Then the player quits with real keys.
TEST(ProgramStart, FromAnotherFolderFindsItsTextFilesAndQuitsThroughTheClosingPrompt) {
    const std::string story_line = first_line_of("9.STY");
    const std::string scene_line = first_line_of("9.TXT");
    ASSERT_FALSE(story_line.empty());
    ASSERT_FALSE(scene_line.empty());
    TempFolder elsewhere;
    ProgramOptions o;
    o.working_folder = elsewhere.path().string();
    PlayerHarness h(o);
    ASSERT_TRUE(h.wait_for_window());
    ASSERT_TRUE(h.wait_for_screen(shows_title_screen));

    // One key at a time, each once its effect shows: a menu forgets keys typed ahead.
    ASSERT_TRUE(h.key_until("Return", text_at(4, 3, story_line)));  // READ STORY
    ASSERT_TRUE(h.key_until("Escape", shows_title_screen));
    ASSERT_TRUE(h.key_until("Down", highlighted(5, " PLAY GAME ")));
    ASSERT_TRUE(h.key_until("Return", text_at(17, 3, scene_line)));
    ASSERT_TRUE(h.key_until("Escape", shows_quit_prompt));
    ASSERT_TRUE(h.key_until("y", shows_closing_prompt));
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
