// SPDX-License-Identifier: GPL-2.0-or-later
// The error report as the player reads it, for each fault of the game's text files that the game
// can meet: the box the game asks for, drawn in front of its screen as the window draws it, with
// the error's number in its caption and, under it, the statement's line, the error's message
// and the question; and the report's line on standard error, which names the file and the
// folder it was looked for in.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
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
    // Their lines on standard error, in turn; "@" stands for the working folder.
    std::vector<std::string> said;
};

const std::string kSaidNotOpen =
    "newcomer: unhandled error #52 on line 200: Bad file name or number";

const FileFault kFileFaults[] = {
    {"scene file missing",
     [](const TempWorkFolder& folder) { folder.remove("9.TXT"); },
     2,
     {kSceneFileNotFound, kSceneFileNotOpen},
     {"newcomer: unhandled error #53 on line 198: File not found (9.TXT in @)", kSaidNotOpen}},
    {"scene file a folder",
     [](const TempWorkFolder& folder) {
         folder.remove("9.TXT");
         fs::create_directory("9.TXT");
     },
     2,
     {{"Unhandled Error #70", {"Line:198", "Permission denied", "Continue?"}}, kSceneFileNotOpen},
     {"newcomer: unhandled error #70 on line 198: Permission denied (9.TXT in @)", kSaidNotOpen}},
    {"scene file a pipe",
     [](const TempWorkFolder& folder) {
         folder.remove("9.TXT");
         ASSERT_EQ(mkfifo("9.TXT", 0600), 0);
     },
     2,
     {{"Unhandled Error #68", {"Line:198", "Device unavailable", "Continue?"}}, kSceneFileNotOpen},
     {"newcomer: unhandled error #68 on line 198: Device unavailable (9.TXT in @)", kSaidNotOpen}},
    {"scene file short",
     [](const TempWorkFolder& folder) { folder.write("9.TXT", numbered_lines("LINE ", 244)); },
     2,
     {{"Unhandled Error #62", {"Line:200", "Input past end of file", "Continue?"}}},
     {"newcomer: unhandled error #62 on line 200: Input past end of file (9.TXT in @)"}},
    {"story missing",
     [](const TempWorkFolder& folder) { folder.remove("9.STY"); },
     1,
     {{"Unhandled Error #53", {"Line:203", "File not found", "Continue?"}},
      {"Unhandled Error #52", {"Line:205", "Bad file name or number", "Continue?"}}},
     {"newcomer: unhandled error #53 on line 203: File not found (9.STY in @)",
      "newcomer: unhandled error #52 on line 205: Bad file name or number"}},
    // Not an error of a file: nothing to name.
    {"story longer than the table",
     [](const TempWorkFolder& folder) { folder.write("9.STY", numbered_lines("STORY ", 300)); },
     1,
     {{"Unhandled Error #9", {"Line:205", "Subscript out of range", "Continue?"}}},
     {"newcomer: unhandled error #9 on line 205: Subscript out of range"}},
};

// The process's standard error taken into a file while this lives (GoogleTest's capture).
class CapturedStandardError {
  public:
    CapturedStandardError() { ::testing::internal::CaptureStderr(); }
    ~CapturedStandardError() {
        if (!taken_) ::testing::internal::GetCapturedStderr();
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // What was written so far, in lines; ends the capture.
    std::vector<std::string> lines() {
        taken_ = true;
        const std::string text = ::testing::internal::GetCapturedStderr();
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

  private:
    bool taken_ = false;
};

void PrintTo(const FileFault& fault, std::ostream* out) {
    *out << fault.what;
}

class ErrorReport : public ::testing::TestWithParam<FileFault> {};

TEST_P(ErrorReport, ShowsTheErrorInTheBoxAndNamesTheFileOnStandardError) {
    const FileFault& fault = GetParam();
    // Taken before the game starts and given back after it has stopped, also when the test ends
    // early: no thread writes to standard error while the capture starts or ends.
    CapturedStandardError standard_error;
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

    // Each report's line is written before its box opens.
    ASSERT_TRUE(game.program.stop());
    std::vector<std::string> reported;
    for (const std::string& line : standard_error.lines()) {
        if (line.starts_with("newcomer: unhandled error")) reported.push_back(line);
    }
    ASSERT_GE(reported.size(), fault.said.size());
    const std::string folder = fs::current_path().string();
    for (std::size_t i = 0; i < fault.said.size(); ++i) {
        std::string said = fault.said[i];
        if (const std::size_t at = said.find('@'); at != std::string::npos)
            said.replace(at, 1, folder);
        EXPECT_EQ(reported[i], said);
    }
}

INSTANTIATE_TEST_SUITE_P(GameFiles, ErrorReport, ::testing::ValuesIn(kFileFaults),
                         name_from_what<FileFault>);

}  // namespace
}  // namespace newcomer::testing
