// SPDX-License-Identifier: GPL-2.0-or-later
// The story reader and the loaders of the two text files, with the errors that missing, short
// and long files raise.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/game_session.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

constexpr std::uint8_t kRed = 0x04;

// Story line `k` of the page on the screen (1..16: rows 4 to 19), without trailing blanks.
std::string page_line(const GameSession& game, int k) {
    return trimmed(game.program.text_at(3 + k, 3, 35));
}

// The sixteen rows of the page, as the story reader should show them.
std::vector<std::string> page(const std::vector<int>& lines) {
    std::vector<std::string> rows(16);
    for (std::size_t i = 0; i < lines.size(); ++i)
        rows[i] = "STORY " + std::to_string(lines[i]);
    return rows;
}

std::vector<std::string> shown_page(const GameSession& game) {
    std::vector<std::string> rows;
    for (int k = 1; k <= 16; ++k)
        rows.push_back(page_line(game, k));
    return rows;
}

bool shows_prompt(const GameSession& game) {
    return game.program.text_at(22, 13, 13) == "PRESS ANY KEY" &&
           game.program.text_at(2, 14, 10) == "STORY LINE";
}

std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int k = first; k <= last; ++k)
        numbers.push_back(k);
    return numbers;
}

// Pages of 16 lines, each starting 15 lines after the one before; blank lines past the end;
// two keys after the last page, then the title screen, red this time.
TEST(GameStoryReader, PagesOfSixteenLinesAndTheCount) {
    struct Case {
        int lines;
        int count;
        std::vector<std::vector<int>> pages;
    };
    const Case cases[] = {
        {1, 0, {}},
        {16, 15, {range(1, 16)}},
        {17, 16, {range(1, 16), range(16, 17)}},
        {20, 19, {range(1, 16), range(16, 20)}},
        {40, 39, {range(1, 16), range(16, 31), range(31, 40)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + " lines");
        GameSession game;
        game.folder.write("9.STY", numbered_lines("STORY ", c.lines));
        game.start();
        game.pick(1);
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            const auto expected = page(c.pages[p]);
            ASSERT_TRUE(poll_until([&] {
                return shows_prompt(game) && shown_page(game) == expected;
            })) << "page from "
                << c.pages[p].front();
            EXPECT_EQ(game.program.attr(4, 3), kRed);
            if (p + 1 < c.pages.size()) game.any_key();
        }
        if (c.pages.empty()) {
            // No page at all: the frame and one prompt, whose key leads back.
            ASSERT_TRUE(poll_until([&] { return shows_prompt(game); }));
            EXPECT_EQ(shown_page(game), std::vector<std::string>(16));
        } else {
            // After the last page the reader waits for a second key before it leaves.
            game.any_key();
            ASSERT_TRUE(game.wait_for_key_read());
            EXPECT_TRUE(shows_prompt(game));
            EXPECT_EQ(shown_page(game), page(c.pages.back()));
            EXPECT_EQ(game.menu_waits(), 1);
        }
        game.any_key();
        ASSERT_TRUE(game.wait_for_menu());
        const GameState state = game.state();
        EXPECT_EQ(state.CNT, static_cast<float>(c.count));
        EXPECT_EQ(state.FLAG, 0);
        EXPECT_EQ(game.program.text_at(2, 6, 7), "CREDITS");
        EXPECT_EQ(game.program.attr(1, 1), kRed);
        EXPECT_EQ(game.program.attr(5, 3), kRed);
    }
}

TEST(GameStoryReader, EscapeLeavesAtOnce) {
    GameSession game;
    game.folder.write("9.STY", numbered_lines("STORY ", 100));
    game.start();
    game.pick(1);
    ASSERT_TRUE(poll_until([&] { return page_line(game, 1) == "STORY 1"; }));
    game.program.tap(sdlk::escape, 27);
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.state().FLAG, 1);
    EXPECT_EQ(game.state().CNT, 99);
    EXPECT_EQ(game.program.text_at(5, 3, 8), "NEWCOMER");
    // The theme tune is loaded for the rest of the run.
    EXPECT_EQ(game.state().ARRAY_STRING_A[9].size(), 225u);
}

TEST(GameStoryReader, LastLineEmptyIsStoredButNotCounted) {
    GameSession game;
    game.folder.write("9.STY", "STORY 1\r\nSTORY 2\r\n\r\n");
    game.start();
    game.pick(1);
    ASSERT_TRUE(poll_until([&] { return shows_prompt(game) && shown_page(game) == page({1, 2}); }));
    game.any_key();
    game.any_key();
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.state().CNT, 2);
    EXPECT_EQ(game.state().TX[3], "");
}

// --- The loaders' errors -------------------------------------------------------------------------

struct Report {
    int number;
    unsigned line;
    const char* message;
};

void expect_report(GameSession& game, const Report& report) {
    const auto box = game.wait_for_box();
    ASSERT_TRUE(box.has_value()) << "no report of error " << report.number;
    EXPECT_EQ(box->caption, "Unhandled Error #" + std::to_string(report.number));
    EXPECT_EQ(box->text,
              "Line:" + std::to_string(report.line) + "\n" + report.message + "\nContinue?");
    game.answer_box(BoxAnswer::yes);
}

TEST(GameTextFiles, MissingSceneFileIsReportedAtEveryRead) {
    GameSession game;
    game.folder.remove("9.TXT");
    game.start();
    game.pick(2);
    expect_report(game, {53, 198, "File not found"});
    for (int read = 1; read <= 245; ++read) {
        SCOPED_TRACE("read " + std::to_string(read));
        expect_report(game, {52, 200, "Bad file name or number"});
        if (HasFatalFailure()) return;
    }
    // Then the game goes on, with nothing to show in the text box.
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.place(), "HALLWAY");
    EXPECT_EQ(game.text_line(1), "");
    EXPECT_FALSE(game.program.rt.life.box.is_open());
}

TEST(GameTextFiles, ShortSceneFileIsReportedOncePerMissingLine) {
    GameSession game;
    game.folder.write("9.TXT", numbered_lines("LINE ", 240));
    game.start();
    game.pick(2);
    for (int read = 241; read <= 245; ++read) {
        SCOPED_TRACE("read " + std::to_string(read));
        expect_report(game, {62, 200, "Input past end of file"});
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.text_line(1), "LINE 1");
    EXPECT_EQ(game.state().TX[240], "LINE 240");
    EXPECT_EQ(game.state().TX[241], "");
}

TEST(GameTextFiles, LongSceneFileFillsOnly245Lines) {
    GameSession game;
    game.folder.write("9.TXT", numbered_lines("LINE ", 300));
    game.start();
    game.pick(2);
    ASSERT_TRUE(game.wait_for_menu());
    const GameState state = game.state();
    EXPECT_EQ(state.TX[245], "LINE 245");
    EXPECT_EQ(state.TX[246], "");
    EXPECT_EQ(state.TX[0], "");
    EXPECT_FALSE(game.program.rt.life.box.is_open());
}

TEST(GameTextFiles, StoryFileErrorsEndTheLoader) {
    struct Case {
        const char* name;
        std::optional<std::string> story;  // nothing: no file
        std::vector<Report> reports;
    };
    const Case cases[] = {
        {"missing",
         std::nullopt,
         {{53, 203, "File not found"},
          {52, 205, "Bad file name or number"},
          {52, 206, "Bad file name or number"}}},
        {"empty", std::string(), {{62, 205, "Input past end of file"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession game;
        if (c.story) {
            game.folder.write("9.STY", *c.story);
        } else {
            game.folder.remove("9.STY");
        }
        game.start();
        game.pick(1);
        for (const Report& report : c.reports) {
            expect_report(game, report);
            if (HasFatalFailure()) return;
        }
        // The frame with no page, then a key back to the title screen.
        ASSERT_TRUE(poll_until([&] { return shows_prompt(game); }));
        EXPECT_EQ(shown_page(game), std::vector<std::string>(16));
        game.any_key();
        ASSERT_TRUE(game.wait_for_menu());
        EXPECT_EQ(game.state().CNT, 0);
        EXPECT_FALSE(game.program.rt.life.box.is_open());
    }
}

TEST(GameTextFiles, StoryLongerThanTheTableReportsEachLineItCannotHold) {
    GameSession game;
    game.folder.write("9.STY", numbered_lines("STORY ", 300));
    game.start();
    game.pick(1);
    // Lines 254 to 300 do not fit into the table: each is reported once, on its read, and
    // dropped, so the loader still reaches the end of the file.
    for (int line = 254; line <= 300; ++line) {
        const auto box = game.wait_for_box();
        ASSERT_TRUE(box.has_value()) << "line " << line;
        EXPECT_EQ(box->caption, "Unhandled Error #9");
        EXPECT_EQ(box->text, "Line:205\nSubscript out of range\nContinue?");
        game.answer_box(BoxAnswer::yes);
    }
    ASSERT_TRUE(poll_until([&] { return shows_prompt(game); }));
    const std::vector<std::string> page = shown_page(game);
    EXPECT_EQ(page.front(), "STORY 1");
    EXPECT_EQ(page.back(), "STORY 16");
    EXPECT_EQ(game.program.rt.life.pending_error(), 0);
    game.any_key();  // Escape would leave; any other key turns the page
    ASSERT_TRUE(poll_until([&] { return shown_page(game).front() == "STORY 16"; }));
}

TEST(GameTextFiles, StoryLongerThanTheTableEndsOnNo) {
    GameSession game;
    game.folder.write("9.STY", numbered_lines("STORY ", 300));
    game.start();
    game.pick(1);
    const auto box = game.wait_for_box();
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, "Line:205\nSubscript out of range\nContinue?");
    // No ends the program without the closing prompt.
    game.answer_box(BoxAnswer::no);
    EXPECT_TRUE(poll_until([&] { return game.program.game_ended(); }));
    EXPECT_TRUE(game.program.rt.life.close_requested());
}

}  // namespace
}  // namespace newcomer::testing
