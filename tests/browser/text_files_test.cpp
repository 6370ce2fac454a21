// SPDX-License-Identifier: GPL-2.0-or-later
// The two text files in the page: left out (omit=...), not on the server or short, each report
// drawn in the canvas as on the desktop and answered with real keys, "Y" going on and "N"
// ending the program; and the shipped story paged through to its end.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/browser/browser_harness.h"
#include "tests/support/game_script.h"
#include "tests/support/temp_folder.h"
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

struct Report {
    std::string caption;
    std::vector<std::string> lines;
};

struct FileCase {
    const char* name;
    std::string query;                 // leaves files out
    ServerFailures failing;            // paths the server answers with a failure
    std::optional<std::string> scene;  // a 9.TXT of the test's own, in a copy of the site
    std::optional<std::string> story;  // a 9.STY of the test's own
    int option = 1;                    // the main menu's option that reads the file
    std::vector<Report> reports;       // seen in turn, each answered "Y" but the last
    // Where the last report answered "Y" leads; without it the last is answered "N".
    std::optional<ScreenCheck> goes_on_to;
};

// `count` lines "LINE 1" ... of a scene file.
std::string scene_lines(int count) {
    std::string text;
    for (int k = 1; k <= count; ++k)
        text += "LINE " + std::to_string(k) + "\n";
    return text;
}

const Report kSceneNotFound{"Unhandled Error #53", {"Line:198", "File not found", "Continue?"}};
const Report kSceneNotOpen{"Unhandled Error #52",
                           {"Line:200", "Bad file name or number", "Continue?"}};
const Report kScenePastEnd{"Unhandled Error #62",
                           {"Line:200", "Input past end of file", "Continue?"}};
const Report kStoryNotFound{"Unhandled Error #53", {"Line:203", "File not found", "Continue?"}};
const Report kStoryNotOpen{"Unhandled Error #52",
                           {"Line:205", "Bad file name or number", "Continue?"}};
const Report kStoryPastEnd{"Unhandled Error #62",
                           {"Line:205", "Input past end of file", "Continue?"}};

void PrintTo(const FileCase& c, std::ostream* out) {
    *out << c.name;
}

class PageTextFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(PageTextFiles, AreReportedAsOnTheDesktop) {
    const FileCase& c = GetParam();
    TempFolder copy;
    PageOptions options;
    options.query = c.query;
    options.failing = c.failing;
    std::map<std::string, std::string> replaced;
    if (c.scene) replaced["9.TXT"] = *c.scene;
    if (c.story) replaced["9.STY"] = *c.story;
    if (!replaced.empty()) options.site = copy_of_site(copy, replaced);
    BrowserHarness page(options);
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));

    const auto shows = [](const Report& r) { return error_report(r.caption, r.lines); };
    // The report box is drawn on the 80-column grid whatever the screen behind it.
    if (c.option == 2) {
        ASSERT_TRUE(page.key_until("Down", highlighted(2, " PLAY GAME ")));
    }
    ASSERT_TRUE(page.key_until("Return", shows(c.reports.front()), 20s, Layout::cols80));
    for (std::size_t i = 1; i < c.reports.size(); ++i) {
        SCOPED_TRACE("report " + std::to_string(i + 1));
        ASSERT_TRUE(page.key_until("Y", shows(c.reports[i]), 20s, Layout::cols80));
    }
    if (c.goes_on_to) {
        ASSERT_TRUE(page.key_until("Y", *c.goes_on_to));
        EXPECT_EQ(page.state().program, "running");
        return;
    }
    ASSERT_TRUE(page.key_until_exit("N"));
    const auto status = page.wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << page.program_output();
}

INSTANTIATE_TEST_SUITE_P(Files, PageTextFiles,
                         ::testing::Values(FileCase{"SceneFileLeftOutAnsweredNo",
                                                    "?omit=9.TXT",
                                                    {},
                                                    {},
                                                    {},
                                                    2,
                                                    {kSceneNotFound},
                                                    std::nullopt},
                                           FileCase{"SceneFileNotOnTheServer",
                                                    "",
                                                    {{"/9.TXT", "404"}},
                                                    {},
                                                    {},
                                                    2,
                                                    {kSceneNotFound},
                                                    std::nullopt},
                                           FileCase{"SceneFileLeftOutAnsweredYesThenNo",
                                                    "?omit=9.TXT",
                                                    {},
                                                    {},
                                                    {},
                                                    2,
                                                    {kSceneNotFound, kSceneNotOpen},
                                                    std::nullopt},
                                           FileCase{"StoryFileLeftOut",
                                                    "?omit=9.TXT,9.STY",
                                                    {},
                                                    {},
                                                    {},
                                                    1,
                                                    {kStoryNotFound, kStoryNotOpen},
                                                    std::nullopt},
                                           FileCase{"SceneFileOneLineShortAnsweredYes",
                                                    "",
                                                    {},
                                                    scene_lines(244),
                                                    {},
                                                    2,
                                                    {kScenePastEnd},
                                                    place(" HALLWAY ")},
                                           FileCase{"EmptyStoryAnsweredYes",
                                                    "",
                                                    {},
                                                    {},
                                                    std::string(),
                                                    1,
                                                    {kStoryPastEnd},
                                                    shows_map(story_page({}, 1))}),
                         [](const auto& param) { return std::string(param.param.name); });

// The report box's buttons answer a click on the canvas, which the page shows scaled.
TEST(PageReportBox, AnswersAClickOnItsNoButton) {
    PageOptions options;
    options.query = "?omit=9.TXT";
    BrowserHarness page(options);
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(page.key_until("Down", highlighted(2, " PLAY GAME ")));
    ASSERT_TRUE(page.key_until("Return", error_report(kSceneNotFound.caption, kSceneNotFound.lines),
                               20s, Layout::cols80));
    const auto picture = page.settled_window_picture();
    ASSERT_TRUE(picture);
    const auto screen = page.decode(*picture, Layout::cols80);
    ASSERT_TRUE(screen);
    const auto no = screen->find("< No >");
    ASSERT_TRUE(no) << screen->describe();
    // The middle of the button, in cells of 8 x 16 pixels.
    page.click_picture((no->second - 1) * 8 + 24, (no->first - 1) * 16 + 8);
    const auto status = page.wait_for_exit();
    ASSERT_TRUE(status) << "a click on No did not end the program";
    EXPECT_TRUE(status->success()) << status->describe();
}

// Every page of the shipped story turned with real keys; after the last page two keys lead
// back to the title screen, now red.
TEST(PageStoryReader, PagesThroughTheStoryBackToARedTitleScreen) {
    BrowserHarness page;
    GameScript game(page);
    ASSERT_GE(story_page_starts(static_cast<int>(game.story().size())).size(), 2u);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    Walkthrough walkthrough(game);
    EXPECT_TRUE(walkthrough.read_story());
}

}  // namespace
}  // namespace newcomer::testing
