// SPDX-License-Identifier: GPL-2.0-or-later
// The error report as the player reads it, for each fault of the game's text files that the game
// can meet: the box the game asks for, drawn in front of its screen as the window draws it, with
// the error's number in its caption and, under it, the statement's line, the error's message
// and the question.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/file_table_fixture.h"
#include "tests/support/game_screens.h"
#include "tests/support/game_session.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

struct FileFault {
    const char* what;
    // Breaks the files in the game's working folder, which is the current folder.
    std::function<void(const TempWorkFolder&)> prepare;
    int option;                      // of the main menu: 1 reads the story, 2 the scene lines
    std::vector<ReportBox> reports;  // the first ones seen in turn, each answered Yes
};

const FileFault kFileFaults[] = {
    {"scene file missing",
     [](const TempWorkFolder& folder) { folder.remove("9.TXT"); },
     2,
     {kSceneFileNotFound, kSceneFileNotOpen}},
    {"scene file a folder",
     [](const TempWorkFolder& folder) {
         folder.remove("9.TXT");
         fs::create_directory("9.TXT");
     },
     2,
     {{"Unhandled Error #70", {"Line:198", "Permission denied", "Continue?"}}, kSceneFileNotOpen}},
    {"scene file a pipe",
     [](const TempWorkFolder& folder) {
         folder.remove("9.TXT");
         ASSERT_EQ(mkfifo("9.TXT", 0600), 0);
     },
     2,
     {{"Unhandled Error #68", {"Line:198", "Device unavailable", "Continue?"}}, kSceneFileNotOpen}},
    {"scene file short",
     [](const TempWorkFolder& folder) { folder.write("9.TXT", numbered_lines("LINE ", 244)); },
     2,
     {{"Unhandled Error #62", {"Line:200", "Input past end of file", "Continue?"}}}},
    {"story missing",
     [](const TempWorkFolder& folder) { folder.remove("9.STY"); },
     1,
     {{"Unhandled Error #53", {"Line:203", "File not found", "Continue?"}},
      {"Unhandled Error #52", {"Line:205", "Bad file name or number", "Continue?"}}}},
    {"story longer than the table",
     [](const TempWorkFolder& folder) { folder.write("9.STY", numbered_lines("STORY ", 300)); },
     1,
     {{"Unhandled Error #9", {"Line:205", "Subscript out of range", "Continue?"}}}},
};

void PrintTo(const FileFault& fault, std::ostream* out) {
    *out << fault.what;
}

class ErrorReport : public ::testing::TestWithParam<FileFault> {};

TEST_P(ErrorReport, ShowsTheErrorLineAndMessageInTheBox) {
    const FileFault& fault = GetParam();
    GameSession game;
    fault.prepare(game.folder);
    ASSERT_FALSE(HasFatalFailure());
    game.start();
    game.pick(fault.option);
    for (const ReportBox& report : fault.reports) {
        SCOPED_TRACE(report.caption);
        ASSERT_TRUE(game.wait_for_box()) << "no report";
        // The box stands on the 80-column grid, whatever the screen behind it.
        const auto screen = game.program.screen(Layout::cols80);
        ASSERT_TRUE(screen);
        EXPECT_TRUE(error_report(report.caption, report.lines)(*screen));
        game.answer_box(BoxAnswer::yes);
    }
}

INSTANTIATE_TEST_SUITE_P(GameFiles, ErrorReport, ::testing::ValuesIn(kFileFaults),
                         name_from_what<FileFault>);

}  // namespace
}  // namespace newcomer::testing
