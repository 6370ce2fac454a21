// SPDX-License-Identifier: GPL-2.0-or-later
// The files the program holds open when it has shut down, for each way out: none. The game's
// text files are the only files it opens in its folder; a scene file a line short keeps 9.TXT
// open under the error report, and the program is left from there too.
//
// The program here is the test probe (tests/probes): the desktop program itself, which also
// writes, once it has shut down and before the process exits, how many files it still holds open
// in its folder. At the process's very end nothing could be seen: the exit's clean-up closes
// what the shutdown left.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/game_screens.h"
#include "tests/support/game_script.h"
#include "tests/support/open_files.h"
#include "tests/support/player_harness.h"
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

struct ShutDownWay {
    const char* name;
    bool short_scene_file;  // 9.TXT a line short: the game stops in its report, 9.TXT open
    std::function<::testing::AssertionResult(PlayerHarness&)> reach;
    std::function<void(PlayerHarness&)> leave;
};

void PrintTo(const ShutDownWay& way, std::ostream* out) {
    *out << way.name;
}

::testing::AssertionResult reach_closing_prompt(PlayerHarness& h) {
    GameScript game(h);
    if (auto title = game.expect(shows_map(title_screen(kLightGrey))); !title) return title;
    if (auto quit = game.choose(" QUIT ", quit_prompt()); !quit) return quit;
    return game.press("y", closing_prompt());
}

::testing::AssertionResult reach_game_menu(PlayerHarness& h) {
    GameScript game(h);
    if (auto title = game.expect(shows_map(title_screen(kLightGrey))); !title) return title;
    return Walkthrough(game).start_game();
}

// " PLAY GAME " reads 9.TXT, which ends a line early: the report opens with the file open. The
// box stands on the 80-column grid, whatever the screen behind it.
::testing::AssertionResult reach_error_report(PlayerHarness& h) {
    GameScript game(h);
    if (auto title = game.expect(shows_map(title_screen(kLightGrey))); !title) return title;
    if (auto down = h.key_until("Down", highlighted(2, " PLAY GAME ")); !down) return down;
    return h.key_until(
        "Return",
        error_report("Unhandled Error #62", {"Line:200", "Input past end of file", "Continue?"}),
        std::chrono::seconds(30), Layout::cols80);
}

std::function<void(PlayerHarness&)> pressing(std::string names) {
    return [names](PlayerHarness& h) { h.key(names); };
}

void closing(PlayerHarness& h) {
    ASSERT_TRUE(h.request_close());
}

// The probe and the game's two text files, alone in a folder.
std::string probe_in(const fs::path& folder, bool short_scene_file) {
    const fs::path data = fs::path(NEWCOMER_SOURCE_DIR) / "data";
    fs::copy_file(data / "9.STY", folder / "9.STY");
    if (short_scene_file) {
        std::ifstream in(data / "9.TXT", std::ios::binary);
        std::ofstream out(folder / "9.TXT", std::ios::binary);
        std::string line;
        for (int n = 1; n <= 244 && std::getline(in, line); ++n)
            out << line << '\n';
    } else {
        fs::copy_file(data / "9.TXT", folder / "9.TXT");
    }
    const fs::path probe = folder / "newcomer";
    fs::copy_file(NEWCOMER_OPEN_FILES_PROBE, probe);
    return probe.string();
}

class OpenFiles : public ::testing::TestWithParam<ShutDownWay> {};

TEST_P(OpenFiles, NoneWhenTheProgramHasShutDown) {
    const ShutDownWay& way = GetParam();
    TempFolder folder;
    ProgramOptions options;
    options.program = probe_in(folder.path(), way.short_scene_file);
    PlayerHarness h(options);
    ASSERT_TRUE(h.wait_for_window());
    ASSERT_TRUE(way.reach(h));
    if (way.short_scene_file) {
        // What the shutdown has to close: the test sees an open file where there is one.
        EXPECT_EQ(files_open_in(folder.path(), h.program_pid()).size(), 1u);
    }

    way.leave(h);
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status) << "the program did not end\n" << h.program_output();
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();
    const std::string errors = h.program_errors();
    EXPECT_TRUE(errors.find("open files at the end: 0\n") != std::string::npos)
        << "standard error:\n"
        << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Program, OpenFiles,
    ::testing::Values(ShutDownWay{"QuitPrompt", false, reach_closing_prompt, pressing("space")},
                      ShutDownWay{"CloseButton", false, reach_game_menu, closing},
                      ShutDownWay{"Break", false, reach_game_menu, pressing("ctrl+Pause")},
                      ShutDownWay{"ErrorAnsweredNo", true, reach_error_report, pressing("n")},
                      ShutDownWay{"CloseInErrorReport", true, reach_error_report, closing}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace newcomer::testing
