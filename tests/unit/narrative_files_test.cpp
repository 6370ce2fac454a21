// SPDX-License-Identifier: GPL-2.0-or-later
// The game's two text files, 9.TXT (the scene lines) and 9.STY (the introductory story), checked
// against what the game does with them: which lines the scenes show and where, how wide the text
// box and the story frame are, where "PRESS ANY KEY" lands, and how the story reader pages.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace newcomer {
namespace {

// Lines are printed from column 3; the text box and the story frame end at column 37.
constexpr std::size_t kLineWidth = 35;
// "PRESS ANY KEY" covers columns 13 to 25 of the box's sixth row: only columns 3 to 12 stay.
constexpr std::size_t kWidthBesidePrompt = 10;
constexpr std::size_t kSceneLineCount = 245;
// The story reader's table holds 253 lines and its last page may reach 15 lines past the end.
constexpr std::size_t kStoryMinLines = 2, kStoryMaxLines = 241;
// A story page shows 16 lines but the next page starts only 15 lines further on.
constexpr std::size_t kStoryPageStep = 15;

// A run of scene lines that one scene step shows in the text box, rows 17 onward.
struct SceneRun {
    std::size_t first;
    std::size_t last;
    bool prompt_follows;  // "PRESS ANY KEY" is printed while the run is on screen
    const char* shows;
};

// Every run the scenes show, in line order. The fights print the prompt over the opponent's run
// (or the talk run) that is on screen when the blow is struck.
constexpr SceneRun kSceneRuns[] = {
    {1, 5, false, "hallway"},
    {7, 10, false, "glass doors"},
    {12, 16, false, "crying at the glass doors"},
    {18, 22, false, "intersection"},
    {24, 28, false, "library"},
    {30, 34, false, "case with the shield"},
    {36, 40, false, "opening the case"},
    {42, 46, false, "cutting the case"},
    {48, 52, false, "case after the cut"},
    {54, 57, false, "door way"},
    {59, 62, false, "classroom below the armory"},
    {64, 68, false, "armory with both swords"},
    {70, 74, true, "taking the white sword"},
    {76, 80, true, "taking the black sword"},
    {82, 86, false, "armory without the white sword"},
    {88, 89, false, "classroom above the armory"},
    {91, 94, false, "locked door"},
    {96, 99, false, "passage behind the door"},
    {101, 105, false, "jewel room with the jewel"},
    {107, 111, false, "taking the jewel"},
    {113, 115, false, "jewel room without the jewel"},
    {117, 118, false, "north hallway"},
    {120, 121, false, "hallway turning west"},
    {123, 127, false, "portrait gallery"},
    {129, 132, false, "hallway bending north"},
    {134, 138, true, "first opponent"},
    {146, 150, true, "talking to the first opponent"},
    {152, 156, false, "first opponent beaten"},
    {158, 160, false, "past the first opponent"},
    {162, 164, false, "draughty hallway"},
    {166, 170, false, "arch"},
    {172, 176, true, "second opponent"},
    {188, 192, false, "second opponent beaten"},
    {194, 196, false, "fork"},
    {197, 201, true, "key room"},
    {202, 205, false, "key room, the card"},
    {207, 212, false, "taking one key"},
    {213, 218, true, "taking too many keys"},
    {219, 221, true, "sent home for the keys"},
    {223, 225, false, "north door"},
    {227, 231, true, "north without the jewel"},
    {233, 237, true, "win, first part"},
    {239, 241, true, "win, second part"},
    {242, 245, true, "win, last part"},
};

struct TextFile {
    bool opened = false;
    std::vector<std::string> lines;  // lines[0] is line 1
    std::vector<std::string> faults;

    const std::string& line(std::size_t number) const { return lines.at(number - 1); }
};

// Splits a data file into lines as the game reads it; only CR LF and LF line ends are accepted.
// A last line without an end counts as a line, as it does for the game.
TextFile read_data_file(const std::string& name) {
    TextFile file;
    std::ifstream in(std::string(NEWCOMER_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    if (!in) return file;
    file.opened = true;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::string current;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
            if (c == '\r') ++i;
            file.lines.push_back(current);
            current.clear();
            continue;
        }
        const bool printable = c >= ' ' && c <= '~';
        const bool lower_case = c >= 'a' && c <= 'z';
        if (!printable || lower_case) {
            file.faults.push_back("line " + std::to_string(file.lines.size() + 1) + " byte " +
                                  std::to_string(static_cast<unsigned char>(c)));
        }
        current += c;
    }
    if (!current.empty()) file.lines.push_back(current);
    return file;
}

std::string quoted(const TextFile& file, std::size_t number) {
    return "line " + std::to_string(number) + " \"" + file.line(number) + "\"";
}

TEST(NarrativeFiles, ArePlainUpperCaseAsciiWithCrLfOrLfEnds) {
    for (const char* name : {"9.TXT", "9.STY"}) {
        SCOPED_TRACE(name);
        const TextFile file = read_data_file(name);
        ASSERT_TRUE(file.opened);
        for (const std::string& fault : file.faults)
            ADD_FAILURE() << fault;
    }
}

class SceneText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(text.opened) << "data/9.TXT";
        ASSERT_EQ(text.lines.size(), kSceneLineCount);
    }
    const TextFile text = read_data_file("9.TXT");
};

TEST_F(SceneText, EveryRunStartsAndEndsWithTextAndFitsTheBox) {
    for (const SceneRun& run : kSceneRuns) {
        SCOPED_TRACE(run.shows);
        EXPECT_FALSE(text.line(run.first).empty()) << "first line " << run.first;
        EXPECT_FALSE(text.line(run.last).empty()) << "last line " << run.last;
        for (std::size_t k = run.first; k <= run.last; ++k) {
            EXPECT_LE(text.line(k).size(), kLineWidth) << quoted(text, k);
        }
    }
}

TEST_F(SceneText, LinesNoSceneShowsAreEmpty) {
    std::vector<bool> shown(kSceneLineCount + 1, false);
    for (const SceneRun& run : kSceneRuns) {
        for (std::size_t k = run.first; k <= run.last; ++k)
            shown[k] = true;
    }
    for (std::size_t k = 1; k <= kSceneLineCount; ++k) {
        if (!shown[k]) {
            EXPECT_TRUE(text.line(k).empty()) << quoted(text, k);
        }
    }
}

TEST_F(SceneText, PromptCoversNoTextOfASixthLine) {
    int six_line_runs_under_prompt = 0;
    for (const SceneRun& run : kSceneRuns) {
        if (!run.prompt_follows || run.last - run.first + 1 < 6) continue;
        ++six_line_runs_under_prompt;
        const std::size_t sixth = run.first + 5;
        EXPECT_LE(text.line(sixth).size(), kWidthBesidePrompt)
            << run.shows << ", " << quoted(text, sixth);
    }
    EXPECT_GT(six_line_runs_under_prompt, 0);
}

class StoryText : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(story.opened) << "data/9.STY"; }
    const TextFile story = read_data_file("9.STY");
};

TEST_F(StoryText, FitsTheReaderAndItsFrame) {
    EXPECT_GE(story.lines.size(), kStoryMinLines);
    EXPECT_LE(story.lines.size(), kStoryMaxLines);
    for (std::size_t k = 1; k <= story.lines.size(); ++k) {
        EXPECT_LE(story.line(k).size(), kLineWidth) << quoted(story, k);
    }
}

// The reader counts every line but the last and starts a page at 1, 16, 31, ... while the start
// is within that count; each later page repeats the line its predecessor ended on.
TEST_F(StoryText, LinesShownTwiceAcrossAPageTurnAreEmpty) {
    ASSERT_GE(story.lines.size(), kStoryMinLines);
    const std::size_t counted = story.lines.size() - 1;
    for (std::size_t start = 1 + kStoryPageStep; start <= counted; start += kStoryPageStep) {
        EXPECT_TRUE(story.line(start).empty()) << quoted(story, start);
    }
}

}  // namespace
}  // namespace newcomer
