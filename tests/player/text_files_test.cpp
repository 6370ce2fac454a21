// SPDX-License-Identifier: GPL-2.0-or-later
// The game's two text files in the real window: a missing scene file reported in the error box
// with its statement line and message, answered with real keys, and named with its folder on
// standard error; and the shipped story paged through to its end.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

// The reports seen in turn, each answered "Y" but the last, answered "N".
struct MissingSceneFile {
    const char* name;
    std::vector<ReportBox> reports;
};

class MissingSceneFileReport : public ::testing::TestWithParam<MissingSceneFile> {};

// The program looks for its files beside itself: a copy of it with the story alone.
TEST_P(MissingSceneFileReport, ShowsEachReportAndEndsWithStatusZeroOnNo) {
    TempFolder folder;
    const fs::path program = folder.path() / "newcomer";
    const fs::path built = NEWCOMER_PROGRAM;
    fs::copy_file(built, program);
    fs::copy_file(built.parent_path() / "9.STY", folder.path() / "9.STY");
    ProgramOptions o;
    o.program = program.string();
    PlayerHarness h(o);
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));

    // " PLAY GAME " loads the scene lines.
    ASSERT_TRUE(h.key_until("Down", highlighted(2, " PLAY GAME ")));
    const auto report_check = [](const ReportBox& r) { return error_report(r); };
    const std::vector<ReportBox>& reports = GetParam().reports;
    ASSERT_TRUE(h.key_until("Return", report_check(reports.front()), 20s, Layout::cols80));
    for (std::size_t i = 1; i < reports.size(); ++i)
        ASSERT_TRUE(h.key_until("Y", report_check(reports[i]), 20s, Layout::cols80));

    ASSERT_TRUE(h.key_until_exit("N"));
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status) << "the program did not end on No";
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();
    // Standard error names the file and the folder it was looked for in: the program's own.
    const std::string said =
        "newcomer: unhandled error #53 on line 198: File not found (9.TXT in " +
        fs::canonical(folder.path()).string() + ")\n";
    EXPECT_NE(h.program_errors().find(said), std::string::npos) << h.program_errors();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MissingSceneFileReport,
    ::testing::Values(MissingSceneFile{"No", {kSceneFileNotFound}},
                      MissingSceneFile{"YesThenNo", {kSceneFileNotFound, kSceneFileNotOpen}}),
    [](const auto& param) { return std::string(param.param.name); });

// Every page of the story beside the program, turned with real keys, each showing its 16 lines
// in the story frame; after the last page two keys lead back to the title screen, now red.
TEST(StoryReader, PagesThroughTheShippedStoryBackToARedTitleScreen) {
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_GE(story_page_starts(static_cast<int>(game.story().size())).size(), 2u)
        << "the shipped story should fill more than one page";
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    Walkthrough walkthrough(game);
    EXPECT_TRUE(walkthrough.read_story());
}

}  // namespace
}  // namespace newcomer::testing
