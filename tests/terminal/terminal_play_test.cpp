// SPDX-License-Identifier: GPL-2.0-or-later
// The program played in a terminal (--terminal) inside tmux: what the pane shows, keys sent to
// it, and the terminal as the program leaves it.

#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/poll_until.h"
#include "tests/support/speech_server.h"
#include "tests/support/tmux_pane.h"

namespace newcomer::testing {
namespace {

const std::string kMainMenu = doubled("MAIN MENU");
const std::string kReadStory = doubled("READ STORY");
const std::string kPlayGame = doubled("PLAY GAME");
const std::string kQuitPrompt = doubled("QUIT (Y/N)");
const std::string kClosingPrompt = "Press any key to continue";
// The highlight bar's background: cyan (44 would be blue).
const std::string kCyanBackground = "\x1b[46m";

std::vector<std::string> lines_in(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The line of the coloured capture that holds `label`, and its number.
std::pair<int, std::string> line_with(const std::string& coloured, const std::string& label) {
    const std::vector<std::string> lines = lines_in(coloured);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(label) != std::string::npos) return {static_cast<int>(i), lines[i]};
    return {-1, ""};
}

// Whether the option `label` stands on the highlight bar: its cells' background is cyan.
bool highlighted(TmuxPane& pane, const std::string& label) {
    const std::string line = line_with(pane.text(true), label).second;
    const std::size_t at = line.find(label);
    if (at == std::string::npos) return false;
    // The last background set before the label.
    const std::size_t cyan = line.rfind(kCyanBackground, at);
    const std::size_t black = line.rfind("\x1b[40m", at);
    return cyan != std::string::npos && (black == std::string::npos || black < cyan);
}

// Waits for the program to end; says how it ended and whether the terminal is left on its
// alternate screen.
::testing::AssertionResult ended_and_restored(TmuxPane& pane, int expected_status) {
    const auto status = pane.wait_for_exit();
    if (!status) return ::testing::AssertionFailure() << "the program did not end";
    // tmux may learn of the end before it has read the program's last output.
    poll_until([&] { return pane.query("#{alternate_on}") == "0"; }, std::chrono::seconds(20),
               std::chrono::milliseconds(50));
    const std::string alternate = pane.query("#{alternate_on}");
    if (*status != expected_status || alternate != "0")
        return ::testing::AssertionFailure()
               << "status " << *status << ", alternate screen " << alternate;
    return ::testing::AssertionSuccess();
}

TEST(TerminalPlay, TitleMenuShowsItsFramesAsBoxCharacters) {
    TmuxPane pane;
    ASSERT_TRUE(pane.wait_for_text(kMainMenu)) << pane.text();
    const std::string text = pane.text();
    EXPECT_NE(text.find("\u2554\u2550\u2550"), std::string::npos) << text;  // ╔══
    EXPECT_NE(text.find("\u2551"), std::string::npos) << text;              // ║
    EXPECT_EQ(pane.query("#{alternate_on}"), "1");
}

TEST(TerminalPlay, DownMovesTheHighlightAndTheCursorFollows) {
    TmuxPane pane;
    ASSERT_TRUE(pane.wait_for_text(kPlayGame)) << pane.text();
    ASSERT_TRUE(poll_until([&] { return highlighted(pane, kReadStory); }, std::chrono::seconds(20)))
        << pane.text(true);
    EXPECT_FALSE(highlighted(pane, kPlayGame));

    pane.keys({"Down"});
    ASSERT_TRUE(poll_until([&] { return highlighted(pane, kPlayGame); }, std::chrono::seconds(20)))
        << pane.text(true);
    EXPECT_FALSE(highlighted(pane, kReadStory));
    const int line = line_with(pane.text(), kPlayGame).first;
    EXPECT_TRUE(poll_until([&] { return pane.query("#{cursor_y}") == std::to_string(line); },
                           std::chrono::seconds(20)))
        << "the cursor is on line " << pane.query("#{cursor_y}") << ", the highlight on " << line;
}

// Escape asks whether to quit; N goes back to the menu, Y to the closing prompt, whose key ends
// the program and gives the terminal back.
struct QuitAnswer {
    const char* name;
    const char* key;
    bool ends;
};

void PrintTo(const QuitAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class TerminalQuitPrompt : public ::testing::TestWithParam<QuitAnswer> {};

TEST_P(TerminalQuitPrompt, AnswersAsInTheWindow) {
    const QuitAnswer& answer = GetParam();
    TmuxPane pane;
    ASSERT_TRUE(pane.wait_for_text(kMainMenu)) << pane.text();
    pane.keys({"Escape"});
    ASSERT_TRUE(pane.wait_for_text(kQuitPrompt)) << pane.text();
    pane.keys({answer.key});
    if (!answer.ends) {
        EXPECT_TRUE(poll_until([&] { return pane.text().find(kQuitPrompt) == std::string::npos; },
                               std::chrono::seconds(20)))
            << pane.text();
        EXPECT_NE(pane.text().find(kMainMenu), std::string::npos) << pane.text();
        EXPECT_EQ(pane.query("#{pane_dead}"), "0");
        return;
    }
    ASSERT_TRUE(pane.wait_for_text(kClosingPrompt)) << pane.text();
    pane.keys({"x"});
    EXPECT_TRUE(ended_and_restored(pane, 0)) << pane.text();
}

INSTANTIATE_TEST_SUITE_P(Answers, TerminalQuitPrompt,
                         ::testing::Values(QuitAnswer{"No", "n", false},
                                           QuitAnswer{"Yes", "y", true}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(TerminalPlay, TooSmallATerminalSaysSoUntilItIsResized) {
    TerminalOptions options;
    options.lines = 24;
    TmuxPane pane(options);
    ASSERT_TRUE(pane.wait_for_text("newcomer needs a terminal of at least 80 x 25")) << pane.text();
    EXPECT_EQ(pane.text().find(kMainMenu), std::string::npos);
    pane.resize(80, 25);
    ASSERT_TRUE(pane.wait_for_text(kMainMenu)) << pane.text();
    EXPECT_EQ(pane.text().find("needs a terminal"), std::string::npos) << pane.text();
}

// Every way out but the quit prompt leaves the terminal as it was.
struct WayOut {
    const char* name;
    int signal;       // sent to the program, or 0
    const char* key;  // sent to the pane otherwise
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class TerminalWayOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(TerminalWayOut, EndsAndGivesTheTerminalBack) {
    const WayOut& way = GetParam();
    TmuxPane pane;
    ASSERT_TRUE(pane.wait_for_text(kMainMenu)) << pane.text();
    if (way.signal != 0) {
        const pid_t program = pane.program_pid();
        ASSERT_GT(program, 0);
        ASSERT_EQ(::kill(program, way.signal), 0);
    } else {
        pane.keys({way.key});
    }
    EXPECT_TRUE(ended_and_restored(pane, 0)) << pane.text();
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalWayOut,
                         ::testing::Values(WayOut{"Hangup", SIGHUP, nullptr},
                                           WayOut{"Terminate", SIGTERM, nullptr},
                                           WayOut{"CtrlCIsBreak", 0, "C-c"}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// The error report box in front of the page; N answers No, which ends the program.
TEST(TerminalPlay, TheErrorReportIsABoxThatNAnswers) {
    TerminalOptions options;
    options.without_text_files = true;
    TmuxPane pane(options);
    ASSERT_TRUE(pane.wait_for_text(kMainMenu)) << pane.text();
    pane.keys({"Enter"});  // the story, which cannot be read
    ASSERT_TRUE(pane.wait_for_text("Unhandled Error #53")) << pane.text();
    const std::string text = pane.text();
    EXPECT_NE(text.find("File not found"), std::string::npos) << text;
    EXPECT_NE(text.find("< Yes >   < No >"), std::string::npos) << text;
    pane.keys({"n"});
    EXPECT_TRUE(ended_and_restored(pane, 0)) << pane.text();
}

TEST(TerminalPlay, WithoutUtf8TheFramesAreAscii) {
    TerminalOptions options;
    options.lang = "C";
    TmuxPane pane(options);
    ASSERT_TRUE(pane.wait_for_text(kMainMenu)) << pane.text();
    const std::string text = pane.text();
    EXPECT_NE(text.find("+-----"), std::string::npos) << text;
    EXPECT_NE(text.find("|"), std::string::npos) << text;
    EXPECT_EQ(text.find("\u2550"), std::string::npos) << text;
}

TEST(TerminalPlay, WithoutADisplayTheTerminalIsUsedUnasked) {
    TerminalOptions options;
    options.arguments = {};
    options.display = false;
    TmuxPane pane(options);
    ASSERT_TRUE(pane.wait_for_text(kMainMenu)) << pane.text();
}

// Whether the speech server has been asked to say `text`.
bool said(const SpeechServer& server, const std::string& text) {
    for (const Message& message : server.said())
        if (message.text == text) return true;
    return false;
}

// With --speak, or speech=yes in the settings file, the terminal's narration is spoken as the
// window's: the highlight as it moves. The terminal writes no settings file of its own.
struct SpeechAsked {
    const char* name;
    std::vector<std::string> arguments;
    std::string settings;
};

void PrintTo(const SpeechAsked& asked, std::ostream* out) {
    *out << asked.name;
}

class TerminalSpeech : public ::testing::TestWithParam<SpeechAsked> {};

TEST_P(TerminalSpeech, TheHighlightIsSpoken) {
    SpeechServer server;
    TerminalOptions options;
    options.arguments = GetParam().arguments;
    options.settings = GetParam().settings;
    options.environment = {{"SPEECHD_ADDRESS", server.address()}};
    TmuxPane pane(options);
    ASSERT_TRUE(pane.wait_for_text(kPlayGame)) << pane.text();
    ASSERT_TRUE(
        poll_until([&] { return said(server, "READ STORY, 1 of 3"); }, std::chrono::seconds(20)));
    pane.keys({"Down"});
    EXPECT_TRUE(
        poll_until([&] { return said(server, "PLAY GAME, 2 of 3"); }, std::chrono::seconds(20)));
}

INSTANTIATE_TEST_SUITE_P(
    Asked, TerminalSpeech,
    ::testing::Values(SpeechAsked{"ByOption", {"--terminal", "--speak"}, ""},
                      SpeechAsked{"BySettingsFile",
                                  {"--terminal"},
                                  "size=640x400\naspect=square\nfullscreen=no\nspeech=yes\n"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Without a terminal, --terminal is refused as a start without a display is.
TEST(TerminalPlay, WithoutATerminalEndsWithStatus100) {
    const ToolResult result = run_tool({NEWCOMER_PROGRAM, "--terminal"},
                                       {{"SDL_AUDIODRIVER", "dummy"}}, std::chrono::seconds(20));
    ASSERT_TRUE(result.status) << "the program did not end";
    EXPECT_TRUE(result.status->exited) << result.status->describe();
    EXPECT_EQ(result.status->code, 100);
    EXPECT_NE(result.err.find("newcomer: cannot play in the terminal"), std::string::npos)
        << result.err;
}

}  // namespace
}  // namespace newcomer::testing
