// SPDX-License-Identifier: GPL-2.0-or-later
// The window remembered from one run to the next in $XDG_CONFIG_HOME/newcomer/settings.conf,
// options over it, and every kind of settings file that cannot be used: the program starts
// with the defaults all the same, says in one line what it ignored, and ends with status 0.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/game_screens.h"
#include "tests/support/player_harness.h"
#include "tests/support/scaled_window.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

constexpr DisplaySize kSettingsScreen{1920, 1080, 24};

ScreenCheck settled_title() {
    return shows_map(title_screen(kLightGrey));
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// Runs the program with settings in `config`, until its window shows the title screen at
// `width` x `height` (the picture in `area`), then closes it.
::testing::AssertionResult run_once(const std::string& config, std::vector<std::string> args,
                                    int width, int height, PictureArea area,
                                    const std::function<void(PlayerHarness&)>& then = {}) {
    ProgramOptions options;
    options.config_home = config;
    options.args = std::move(args);
    PlayerHarness h(options, kSettingsScreen);
    if (auto shown = h.wait_for_window(); !shown) return shown;
    if (auto shown = wait_for_scaled_screen(h, width, height, area, settled_title()); !shown)
        return shown;
    if (then) then(h);
    return h.close_ends_with_status_zero();
}

TEST(WindowSettings, TheWindowIsRememberedAndOptionsOverrideIt) {
    TempFolder config;
    // First run: 4:3 at twice the size, then the player makes the window 1200 x 900.
    ASSERT_TRUE(run_once(
        config.path().string(), {"--aspect", "--scale", "2"}, 1280, 960, {0, 0, 1280, 960},
        [](PlayerHarness& h) {
            ASSERT_TRUE(move_and_resize(h, 1200, 900));
            ASSERT_TRUE(wait_for_scaled_screen(h, 1200, 900, {0, 0, 1200, 900}, settled_title()));
        }));
    const fs::path file = config.path() / "newcomer" / "settings.conf";
    EXPECT_NE(read_file(file.string()).find("size=1200x900\n"), std::string::npos)
        << read_file(file.string());

    // Second run, no options: the same window, 4:3.
    EXPECT_TRUE(run_once(config.path().string(), {}, 1200, 900, {0, 0, 1200, 900}));
    // Square pixels asked for: the window keeps the whole scale it had (once), square.
    EXPECT_TRUE(run_once(config.path().string(), {"--no-aspect"}, 640, 400, {0, 0, 640, 400}));
    // A scale asked for: it wins over the remembered size.
    EXPECT_TRUE(run_once(config.path().string(), {"--scale", "2"}, 1280, 800, {0, 0, 1280, 800}));
    EXPECT_NE(read_file(file.string()).find("size=1280x800\n"), std::string::npos);
}

// The window is never smaller than the picture's shown size (640 x 400, 640 x 480 at 4:3), so
// that its text stays readable: dragged smaller, it gets that size back; remembered smaller (in
// a file of an earlier start), it opens at that size. The size it keeps is remembered.
struct WindowSize {
    int width = 0;
    int height = 0;
};

struct SmallWindow {
    const char* name;
    std::vector<std::string> args;
    std::string settings;  // the settings file before the start; empty: none
    PictureArea opened;    // the window as it opens (the picture fills it)
    WindowSize dragged;    // what the player drags it to; 0 x 0: not dragged
    WindowSize kept;       // the window it keeps
    PictureArea area;      // the picture in it
};

// Named in the test list by its name.
void PrintTo(const SmallWindow& c, std::ostream* out) {
    *out << c.name;
}

class WindowSmallerThanThePicture : public ::testing::TestWithParam<SmallWindow> {};

TEST_P(WindowSmallerThanThePicture, KeepsThePicturesSizeAndRemembersThat) {
    const SmallWindow& c = GetParam();
    TempFolder config;
    const fs::path file = config.path() / "newcomer" / "settings.conf";
    if (!c.settings.empty()) {
        fs::create_directories(file.parent_path());
        fs::copy_file(config.write("settings", c.settings), file);
    }
    ProgramOptions options;
    options.config_home = config.path().string();
    options.args = c.args;
    {
        PlayerHarness h(options, kSettingsScreen);
        ASSERT_TRUE(h.wait_for_window());
        ASSERT_TRUE(
            wait_for_scaled_screen(h, c.opened.width, c.opened.height, c.opened, settled_title()));
        if (c.dragged.width != 0) {
            // The window manager makes it that small at once; the program makes it larger again.
            ASSERT_TRUE(move_and_resize(h, c.dragged.width, c.dragged.height));
            ASSERT_TRUE(
                wait_for_scaled_screen(h, c.kept.width, c.kept.height, c.area, settled_title()));
        }
        EXPECT_TRUE(h.close_ends_with_status_zero());
    }
    const std::string size =
        "size=" + std::to_string(c.kept.width) + "x" + std::to_string(c.kept.height) + "\n";
    EXPECT_NE(read_file(file.string()).find(size), std::string::npos) << read_file(file.string());
}

const PictureArea kSquare{0, 0, 640, 400};
const PictureArea kFourByThree{0, 0, 640, 480};
const std::string kSmall = "size=150x90\naspect=square\nfullscreen=no\n";
const std::string kSmall43 = "size=150x90\naspect=4:3\nfullscreen=no\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSmallerThanThePicture,
    ::testing::Values(
        SmallWindow{"DraggedDown", {}, "", kSquare, {150, 90}, {640, 400}, kSquare},
        // Each side on its own: the height the player gave is kept.
        SmallWindow{"DraggedNarrow", {}, "", kSquare, {300, 900}, {640, 900}, {0, 250, 640, 400}},
        SmallWindow{
            "DraggedDown43", {"--aspect"}, "", kFourByThree, {150, 90}, {640, 480}, kFourByThree},
        SmallWindow{"RememberedSmall", {}, kSmall, kSquare, {}, {640, 400}, kSquare},
        SmallWindow{"RememberedSmall43", {}, kSmall43, kFourByThree, {}, {640, 480}, kFourByThree}),
    [](const auto& param) { return std::string(param.param.name); });

// A settings file that cannot be used, set up in the folder of settings `config`.
struct BadSettings {
    const char* name;
    std::function<void(const fs::path& folder)> set_up;
    const char* said;    // what the one line on standard error says, or "" for no line
    bool rewritten;      // the end replaces the file with the window's settings
    bool needs_no_root;  // permissions that root overrides: the program runs without them
};

// Named in the test list by its name.
void PrintTo(const BadSettings& c, std::ostream* out) {
    *out << c.name;
}

void write(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    TempFolder scratch;
    fs::copy_file(scratch.write("bytes", bytes), file, fs::copy_options::overwrite_existing);
}

const std::string kGoodText = "size=640x400\naspect=square\nfullscreen=no\n";

std::vector<BadSettings> bad_settings() {
    return {
        {"Missing", [](const fs::path&) {}, "", true, false},
        {"Empty", [](const fs::path& f) { write(f / "settings.conf", ""); }, "is empty", true,
         false},
        {"Binary",
         [](const fs::path& f) {
             // The start of a program file: NUL bytes and bytes of no text.
             const char program_start[] = {'\x7f', 'E', 'L', 'F', 2, 1, 1, 0, 0, 0, '\xff'};
             write(f / "settings.conf", std::string(program_start, sizeof program_start));
         },
         "is not text", true, false},
        {"CutMidLine", [](const fs::path& f) { write(f / "settings.conf", "size=1280x8"); },
         "is cut short", true, false},
        {"CutBeforeItsLastSetting",
         [](const fs::path& f) { write(f / "settings.conf", "size=1280x800\naspect=4:3\n"); },
         "is cut short", true, false},
        {"AFolder", [](const fs::path& f) { fs::create_directories(f / "settings.conf"); },
         "is a folder", false, false},
        {"Unreadable",
         [](const fs::path& f) {
             write(f / "settings.conf", kGoodText);
             fs::permissions(f / "settings.conf", fs::perms::none);
         },
         "Permission denied", true, true},
        {"InAFolderThatCannotBeWritten",
         [](const fs::path& f) {
             fs::create_directories(f);
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
         },
         "Permission denied", false, true},
    };
}

class BadSettingsFile : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsFile, StartsWithTheDefaultsSaysWhatItIgnoredAndEndsWithStatusZero) {
    const BadSettings& c = GetParam();
    TempFolder config;
    const fs::path folder = config.path() / "newcomer";
    c.set_up(folder);
    ProgramOptions options;
    options.config_home = config.path().string();
    // Root reads and writes whatever the permissions say; without the two capabilities that let
    // it, it meets them as any user does.
    options.without_root_overrides = c.needs_no_root;
    {
        PlayerHarness h(options, kSettingsScreen);
        ASSERT_TRUE(h.wait_for_window());
        EXPECT_TRUE(wait_for_scaled_screen(h, 640, 400, {0, 0, 640, 400}, settled_title()));
        EXPECT_TRUE(h.close_ends_with_status_zero());
        const std::vector<std::string> said = lines_of(h.program_errors());
        if (std::string(c.said).empty()) {
            EXPECT_TRUE(said.empty()) << h.program_errors();
        } else {
            ASSERT_EQ(said.size(), 1u) << h.program_errors();
            EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
            EXPECT_NE(said[0].find(folder.string()), std::string::npos) << said[0];
        }
    }
    const fs::path file = folder / "settings.conf";
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    if (fs::is_regular_file(file))
        fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
    if (c.rewritten) {
        EXPECT_NE(read_file(file.string()).find(kGoodText), std::string::npos)
            << "not replaced by the window's settings:\n"
            << read_file(file.string());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadSettingsFile, ::testing::ValuesIn(bad_settings()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace newcomer::testing
