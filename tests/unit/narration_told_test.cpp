// SPDX-License-Identifier: GPL-2.0-or-later
// What the narration tells of a screen after another: a new screen whole, frame by frame; the
// same screen only what changed in it (new lines of the text box, an item, the strength, the
// place); nothing for a screen shown again unchanged or for a place title the quit prompt hid
// and gave back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "narration/told_screen.h"
#include "tests/support/game_screens.h"
#include "tests/support/narrated_game.h"

namespace newcomer::testing {
namespace {

// The empty third line parts two paragraphs. A whole telling joins the first two lines into one
// message and gives the last line a message of its own.
const std::vector<std::string> kHallwayText = {"A LONG, DIM HALLWAY. OLD PUPILS",
                                               "WATCH YOU FROM THEIR PORTRAITS.", "",
                                               "NORTH, THE HALL GOES ON."};
// The starting screen for nearly every step below. A step that needs a difference edits a copy, so
// its expected messages can be traced to that edit alone.
const PlayScreen kHallwayTold{{Item::glass_cutter},
                              12,
                              " HALLWAY ",
                              kRed,
                              kHallwayText,
                              false,
                              {" GO NORTH ", " GO SOUTH ", " CRY "},
                              1};

// Takes the screen by value, so the edit lands on a copy and the shared constant stays as it is
// for the other steps.
PlayScreen with(PlayScreen screen, auto change) {
    change(screen);
    return screen;
}

// Blanks columns 20 to 38 of row 12, where the place title stands, then prints the twelve
// characters of the prompt over columns 24 to 35. Without the blanking, parts of a longer title
// could show beside the prompt.
ScreenMap with_quit_prompt(const PlayScreen& screen) {
    ScreenMap map = play_screen(screen);
    map.text(12, 20, std::string(19, ' '), kBlack).text(12, 24, " QUIT (Y/N) ", kBlack, kCyan);
    return map;
}

struct Step {
    const char* what;
    // These only build up what the narration remembers; their own messages are thrown away.
    std::vector<ScreenMap> before;  // told in turn
    ScreenMap after;
    // Empty where the step must tell nothing.
    std::vector<std::string> told;  // for `after`
    // Compared with what tell() returns, so a step checks the kind of telling as well as its
    // words.
    bool whole = false;             // `after` told whole
    // Passed to page_of() for the last screen only. The final step sets it to 2 with the same
    // characters, and that alone must bring a whole telling.
    std::uint32_t after_generation = 1;
};

TEST(NarrationTold, WhatChangedOnTheScreen) {
    const Step steps[] = {
        {"the same screen again", {play_screen(kHallwayTold)}, play_screen(kHallwayTold), {}},
        {"a new place and text",
         {play_screen(kHallwayTold)},
         play_screen(with(kHallwayTold,
                          [](PlayScreen& s) {
                              // Both the title and the text change, and the title must be told
                              // first. The two text lines have no empty line between them, so they
                              // come as one message.
                              s.place = " LIBRARY ";
                              s.text = {"SHELVES OF BOOKS CLIMB INTO THE", "DARK."};
                          })),
         {"LIBRARY", "SHELVES OF BOOKS CLIMB INTO THE DARK."}},
        {"only the lines that changed, from the first to the last",
         {play_screen(kHallwayTold)},
         play_screen(with(kHallwayTold,
                          [](PlayScreen& s) {
                              s.text = {"A LONG, DIM HALLWAY. OLD PUPILS", "STARE AT YOU.", "",
                                        "NORTH, THE HALL GOES ON.", "A DOOR BANGS."};
                          })),
         {"STARE AT YOU.", "NORTH, THE HALL GOES ON. A DOOR BANGS."}},
        {"an item taken and the strength changed",
         {play_screen(kHallwayTold)},
         play_screen(with(kHallwayTold,
                          [](PlayScreen& s) {
                              // The glass cutter was there before, so only the shield is told.
                              s.items = {Item::glass_cutter, Item::shield};
                              s.strength = 14;
                          })),
         {"SHIELD", "STRENGTH: 14"}},
        {"the strength from 12 to 9 (the entry one character shorter)",
         {play_screen(kHallwayTold)},
         play_screen(with(kHallwayTold, [](PlayScreen& s) { s.strength = 9; })),
         {"STRENGTH: 9"}},
        {"the quit prompt over the place title is no change of the place",
         {play_screen(kHallwayTold)},
         with_quit_prompt(kHallwayTold),
         {}},
        {"the place title given back after the quit prompt",
         {play_screen(kHallwayTold), with_quit_prompt(kHallwayTold)},
         play_screen(kHallwayTold),
         {}},
        {"the highlight moved: the characters are the same",
         {play_screen(kHallwayTold)},
         play_screen(with(kHallwayTold, [](PlayScreen& s) { s.highlighted = 2; })),
         {}},
        {"a new screen: frame by frame, each titled, prose by paragraph",
         {title_screen(kLightGrey)},
         play_screen(kHallwayTold),
         {"INVENTORY: GLASS CUTTER, STRENGTH: 12", "OPTIONS: GO NORTH, GO SOUTH, CRY", "HALLWAY",
          "TEXT BOX: A LONG, DIM HALLWAY. OLD PUPILS WATCH YOU FROM THEIR PORTRAITS.",
          "NORTH, THE HALL GOES ON."},
         true},
        {"the same frames on a screen made anew (a new game) are a new screen",
         {play_screen(kHallwayTold)},
         play_screen(kHallwayTold),
         {"INVENTORY: GLASS CUTTER, STRENGTH: 12", "OPTIONS: GO NORTH, GO SOUTH, CRY", "HALLWAY",
          "TEXT BOX: A LONG, DIM HALLWAY. OLD PUPILS WATCH YOU FROM THEIR PORTRAITS.",
          "NORTH, THE HALL GOES ON."},
         true,
         2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A new one for each step, so nothing told in one step is remembered in the next.
        ToldScreen told;
        std::vector<std::string> out;
        for (const ScreenMap& before : step.before) {
            const PageSnapshot page = page_of(before);
            // With -1 no frame is left out, and false asks for no forced repeat.
            told.tell(read_screen(page), page, -1, false, out);
        }
        out.clear();
        const PageSnapshot after = page_of(step.after, step.after_generation);
        const bool whole = told.tell(read_screen(after), after, -1, false, out);
        EXPECT_EQ(out, step.told);
        EXPECT_EQ(whole, step.whole);
    }
}

TEST(NarrationTold, TheMenusFrameIsLeftOutAndAWholeTellingRepeatsEverything) {
    ToldScreen told;
    std::vector<std::string> out;
    const PageSnapshot page = page_of(play_screen(kHallwayTold));
    const ScreenReading reading = read_screen(page);
    // Row 4, column 21 lies inside the options frame; the result is that frame's place among the
    // blocks.
    const int options = reading.frame_block_at(4, 21);
    // A negative index would leave nothing out, as the -1 in the test above does, so the test
    // stops here.
    ASSERT_GE(options, 0);
    told.tell(reading, page, options, false, out);
    EXPECT_EQ(out, (std::vector<std::string>{
                       "INVENTORY: GLASS CUTTER, STRENGTH: 12", "HALLWAY",
                       "TEXT BOX: A LONG, DIM HALLWAY. OLD PUPILS WATCH YOU FROM THEIR PORTRAITS.",
                       "NORTH, THE HALL GOES ON."}));
    const std::vector<std::string> first = out;
    out.clear();
    // The screen has not changed, so without the true nothing would be told. The options frame
    // stays left out of the repeat too.
    EXPECT_TRUE(told.tell(reading, page, options, true, out));
    EXPECT_EQ(out, first);
}

}  // namespace
}  // namespace newcomer::testing
