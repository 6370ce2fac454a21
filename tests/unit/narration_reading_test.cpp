// SPDX-License-Identifier: GPL-2.0-or-later
// How the narration reads the game's screens (the maps of tests/support/game_screens.h): frame
// by frame rather than rows across two panes, a narrow pane as a list and a wide box as prose,
// the text outside the frames row by row, and the prompts apart from the text. Read again as
// the page changes, only the changed rows are read, with the same result as a whole reading.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "narration/screen_reading.h"
#include "tests/support/game_screens.h"
#include "tests/support/narrated_game.h"

namespace newcomer::testing {
namespace {

// The blocks as "TITLE|form|line words/line words..." for the frames and the non-blank rows.
std::vector<std::string> described(const ScreenReading& reading) {
    std::vector<std::string> blocks;
    for (const ScreenBlock& block : reading.blocks) {
        std::string text = block.title + "|" +
                           (block.form == BlockForm::list    ? "list"
                            : block.form == BlockForm::prose ? "prose"
                                                             : "line") +
                           "|";
        bool any = false;
        for (const BlockLine& line : block.lines) {
            if (line.words.empty()) continue;
            text += (any ? "/" : "") + line.words + (line.covered ? "*" : "");
            any = true;
        }
        if (block.frame >= 0 || any) blocks.push_back(text);
    }
    return blocks;
}

const PlayScreen kHallwayRead{{Item::glass_cutter, Item::sword},
                              12,
                              " HALLWAY ",
                              kRed,
                              {"A LONG, DIM HALLWAY. OLD PUPILS", "WATCH YOU FROM THEIR PORTRAITS.",
                               "", "NORTH, THE HALL GOES ON."},
                              false,
                              {" GO NORTH ", " GO SOUTH ", " CRY "},
                              1};

TEST(NarrationReading, FramesOneByOneInTheOrderTheyStart) {
    struct Case {
        const char* what;
        ScreenMap map;
        std::vector<std::string> blocks;
    };
    const std::vector<std::string> story = {"YOUR FATHER'S VAN CREEPS AWAY DOWN", "THE HILL.", "",
                                            "BEHIND YOU THE GLASS DOORS"};
    const Case cases[] = {
        {"title screen",
         title_screen(kLightGrey),
         {"CREDITS|list|NEWCOMER/BY/DR. TALVORNE/1994", "MAIN MENU|list|READ STORY/PLAY GAME/QUIT",
          "INSTRUCTION BOX|prose|USE THE ARROW KEYS TO SELECT OPTION"}},
        {"play screen: the inventory beside the options is not read across them",
         play_screen(kHallwayRead),
         {"INVENTORY|list|GLASS CUTTER/SWORD/STRENGTH: 12", "OPTIONS|list|GO NORTH/GO SOUTH/CRY",
          "|line|HALLWAY",
          "TEXT BOX|prose|A LONG, DIM HALLWAY. OLD PUPILS/WATCH YOU FROM THEIR PORTRAITS./NORTH, "
          "THE HALL GOES ON."}},
        {"story page: the prompt under the frame is no text",
         story_page(story, 1),
         {"STORY LINE|prose|YOUR FATHER'S VAN CREEPS AWAY DOWN/THE HILL./BEHIND YOU THE GLASS "
          "DOORS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(described(read_screen(page_of(c.map))), c.blocks);
    }
}

TEST(NarrationReading, PromptsAreFoundAndHideWhatTheyCover) {
    PlayScreen prompted = kHallwayRead;
    prompted.text = {"A LONG, DIM HALLWAY. OLD PUPILS", "", "", "", "",
                     "ON THE SIXTH LINE OF THE BOX"};
    prompted.prompt = true;
    ScreenMap play = play_screen(prompted);
    play.text(12, 20, std::string(19, ' '), kBlack).text(12, 24, " QUIT (Y/N) ", kBlack, kCyan);
    const ScreenReading reading = read_screen(page_of(play));
    ASSERT_EQ(reading.prompts.size(), 2u);
    EXPECT_EQ(reading.prompts[0], (ScreenPrompt{PromptKind::quit, 12, 24, "QUIT (Y/N)"}));
    EXPECT_EQ(reading.prompts[1], (ScreenPrompt{PromptKind::any_key, 22, 13, "PRESS ANY KEY"}));
    // The place title's row shows nothing but the prompt: no block reads it. The prompt is
    // printed over the sixth line of the text box, which keeps the rest of its words.
    EXPECT_EQ(described(reading),
              (std::vector<std::string>{"INVENTORY|list|GLASS CUTTER/SWORD/STRENGTH: 12",
                                        "OPTIONS|list|GO NORTH/GO SOUTH/CRY",
                                        "TEXT BOX|prose|A LONG, DIM HALLWAY. OLD PUPILS/ON THE "
                                        "SIX E BOX*"}));

    ScreenMap closing(80, 25);
    closing.text(25, 1, "Press any key to continue", kLightGrey);
    const ScreenReading closed = read_screen(page_of(closing));
    ASSERT_EQ(closed.prompts.size(), 1u);
    EXPECT_EQ(closed.prompts[0],
              (ScreenPrompt{PromptKind::closing, 25, 1, "Press any key to continue"}));
    EXPECT_TRUE(described(closed).empty());
    EXPECT_TRUE(closed.layout.frames.empty());
}

TEST(NarrationReading, AFrameWithABrokenEdgeIsNoFrame) {
    ScreenMap map(40, 25);
    map.frame(18, 12, 1, 1, "INVENTORY", kLightGrey).text(7, 18, "X", kRed);
    const ScreenReading reading = read_screen(page_of(map));
    EXPECT_TRUE(reading.layout.frames.empty());
}

// A play screen changed a cell at a time, at random (frames, prompts and letters among the
// characters written): after each change the reading of the changed rows alone equals a
// reading of the whole page.
TEST(NarrationReading, ReadingTheChangedRowsEqualsReadingTheWholePage) {
    std::mt19937 random(20240518);
    const std::vector<std::string> writes = {"\xC9",          "\xCD",         "\xBB",       "\xBA",
                                             "\xC8",          "\xBC",         "A",          " ",
                                             "PRESS ANY KEY", " QUIT (Y/N) ", " GO NORTH ", "\xB1"};
    ScreenMap map = play_screen(kHallwayRead);
    PageSnapshot page = page_of(map);
    ScreenReader reader;
    reader.read(page);
    for (int step = 0; step < 3000; ++step) {
        const std::string& text = writes[random() % writes.size()];
        const int row = 1 + static_cast<int>(random() % 25);
        const int col = 1 + static_cast<int>(random() % (41 - text.size()));
        map.text(row, col, text, kRed);
        if (step % 500 == 499) map = play_screen(kHallwayRead);  // the frames whole again
        const PageSnapshot whole = page_of(map);
        std::vector<std::uint8_t> chars(whole.row(1).begin(), whole.row(25).end());
        page.change(chars);
        ASSERT_EQ(reader.read(page), read_screen(whole)) << "after step " << step;
    }
}

}  // namespace
}  // namespace newcomer::testing
