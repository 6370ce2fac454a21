// SPDX-License-Identifier: GPL-2.0-or-later
// Whole games played through the scene graph: every ending, the quirks of the scene graph, and
// the fights, with the clock standing at noon so that every blow is known.
//
// At noon the generator starts from state 0x58E500; the pairs of draws of the fights, as
// floor(6 r), are then (3,3) (0,2) (0,1) (1,0) (2,5) (0,1) (5,4) (5,5) (0,5) (4,5) (0,3) (0,1)
// (4,4) (2,1) ...: the first value counts with the SWORD, the second with the SHIELD.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fast_sound.h"
#include "tests/support/game_session.h"
#include "tests/support/key_script.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

// Scripts: each number chooses that option of the next menu, "K" passes "PRESS ANY KEY".
const Script kPlay = {"2"};
// Hallway, intersection, library, case: cut it (SHIELD), back east twice, to the armory: take
// the white one (SWORD). Ends in the armory with strength 17.
const Script kShieldAndSword = {"1", "4", "2", "3", "1", "1", "3", "1", "2", "4", "K"};
const Script kSwordOnly = {"1", "3", "1", "2", "4", "K"};
const Script kArmoryToFirstOpponent = {"2", "1", "2", "1", "1", "1", "2", "1"};
const Script kHallToFirstOpponent = {"1", "1", "1", "1", "2", "1"};
const Script kFirstOpponentToHall = {"2", "2", "1", "2", "2", "2"};
const Script kFightFirst = {"4", "K"};
const Script kFirstToSecondOpponent = {"1", "2", "1", "1"};
const Script kFightSecond = {"3", "K"};
// With SWORD and SHIELD at noon: the first opponent falls after 6 exchanges, the second after 3.
const Script kToWayNorth = kPlay + kShieldAndSword + kArmoryToFirstOpponent +
                           times(6, kFightFirst) + kFirstToSecondOpponent + times(3, kFightSecond) +
                           Script{"1"};
const Script kToTreasure = kToWayNorth + Script{"2", "K"};

std::vector<std::string> text_box(const GameSession& game) {
    std::vector<std::string> lines;
    for (int k = 1; k <= 6; ++k)
        lines.push_back(game.text_line(k));
    return lines;
}

// The text box showing lines first..last of the fixture's 9.TXT, then blank rows; `prompt`
// when "PRESS ANY KEY" stands on its sixth row.
std::vector<std::string> run(int first, int last, bool prompt = false) {
    std::vector<std::string> lines(6);
    for (int k = first; k <= last; ++k)
        lines[k - first] = "LINE " + std::to_string(k);
    if (prompt) lines[5] = lines[5].empty() ? "          PRESS ANY KEY" : lines[5];
    return lines;
}

using Options = std::vector<std::string>;
const Options kGameOver = {"PLAY AGAIN", "QUIT"};

struct Ending {
    const char* name;
    Script script;
    const char* place;
    std::vector<std::string> text;
    const char* strength;
};

TEST(GameEndings, EveryLosingEndingLeadsToTheGameOverMenu) {
    const Ending endings[] = {
        {"cry in the hallway", kPlay + Script{"3"}, "GLASS DOORS", run(12, 16), "STRENGTH: 12"},
        {"cry at the glass doors", kPlay + Script{"2", "2"}, "GLASS DOORS", run(12, 16),
         "STRENGTH: 12"},
        {"open the case", kPlay + Script{"1", "4", "2", "2"}, "LIBRARY", run(36, 40),
         "STRENGTH: 12"},
        {"open the case after cutting it", kPlay + Script{"1", "4", "2", "3", "2"}, "LIBRARY",
         run(36, 40), "STRENGTH: 14"},
        {"the black one", kPlay + Script{"1", "3", "1", "2", "3", "K"}, "ARMORY", run(76, 80, true),
         "STRENGTH: 12"},
        {"fight with bare hands", kPlay + kHallToFirstOpponent + Script{"4"}, "HALLWAY",
         run(134, 138), "STRENGTH: 0"},
        // Blows 3, 0, 0, 1, 2, 0, 5 and 5 with the SWORD alone: 15 - 16 = -1.
        {"a lost exchange",
         kPlay + kSwordOnly + kArmoryToFirstOpponent + times(7, kFightFirst) + Script{"4"},
         "HALLWAY", run(134, 138), "STRENGTH:-1"},
        {"take all", kToTreasure + Script{"2", "K", "K"}, "HALLWAY", run(219, 221, true),
         "STRENGTH: 7"},
        {"take one twice", kToTreasure + Script{"3", "3", "K", "K"}, "HALLWAY", run(219, 221, true),
         "STRENGTH: 7"},
        {"north without the jewel", kToWayNorth + Script{"3", "1", "K"}, "HALLWAY",
         run(227, 231, true), "STRENGTH: 7"},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        GameSession game;
        game.start();
        game.play(ending.script);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(game.wait_for_menu());
        EXPECT_EQ(game.options(), kGameOver);
        EXPECT_EQ(game.place(), ending.place);
        EXPECT_EQ(text_box(game), ending.text);
        EXPECT_EQ(game.strength(), ending.strength);
    }
}

// Steps of a game and what the screen must show once the next menu waits for a key.
struct Checkpoint {
    const char* name;
    Script script;
    const char* place;
    std::vector<std::string> text;
    Options options;
    const char* strength = nullptr;  // not checked when null
};

void play_checkpoints(GameSession& game, const std::vector<Checkpoint>& checkpoints) {
    for (const Checkpoint& point : checkpoints) {
        SCOPED_TRACE(point.name);
        game.play(point.script);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(game.wait_for_menu());
        EXPECT_EQ(game.place(), point.place);
        EXPECT_EQ(text_box(game), point.text);
        EXPECT_EQ(game.options(), point.options);
        if (point.strength != nullptr) {
            EXPECT_EQ(game.strength(), point.strength);
        }
    }
}

const Options kHallway3 = {"GO NORTH", "GO SOUTH", "CRY"};
const Options kHallway4 = {"GO NORTH", "GO SOUTH", "CRY", "SEE NURSE"};
const Options kFirstOpponent = {"GO NORTH", "GO SOUTH", "TALK", "FIGHT"};
const Options kSecondOpponent = {"GO NORTH", "GO SOUTH", "FIGHT"};
const Options kPassed = {"GO NORTH", "GO SOUTH"};

TEST(GameSceneGraph, PathsThatMatter) {
    struct Case {
        const char* name;
        std::vector<Checkpoint> checkpoints;
    };
    const Case cases[] = {
        {"the library's stored menu after a cut",
         {{"cut",
           kPlay + Script{"1", "4", "2", "3"},
           "LIBRARY",
           run(42, 46),
           {"GO EAST", "OPEN CASE"},
           "STRENGTH: 14"},
          {"go east", {"1"}, "LIBRARY", run(48, 52), {"GO EAST", "OPEN CASE"}},
          // " OPEN CASE " here leads back to the case, not to its loss.
          {"open case", {"2"}, "LIBRARY", run(48, 52), {"GO EAST", "OPEN CASE", "CUT CASE"}},
          // Every cut adds 2 again.
          {"cut twice more",
           {"3", "1", "2", "3"},
           "LIBRARY",
           run(42, 46),
           {"GO EAST", "OPEN CASE"},
           "STRENGTH: 18"},
          // " GO EAST " leads to the intersection, past the library's own scene.
          {"go east twice",
           {"1", "1"},
           "INTERSECTION",
           run(18, 22),
           {"GO NORTH", "GO SOUTH", "GO EAST", "GO WEST"}},
          {"the sword as well",
           {"3", "1", "2", "4", "K"},
           "ARMORY",
           run(82, 86),
           {"GO NORTH", "GO SOUTH", "GET BLACK ONE"},
           "STRENGTH: 21"}}},
        {"the way north barred by the first opponent",
         {{"to the opponent", kPlay + kHallToFirstOpponent, "HALLWAY", run(134, 138),
           kFirstOpponent},
          {"go north", {"1"}, "HALLWAY", run(134, 138), kFirstOpponent},
          {"talk", {"3"}, "HALLWAY", run(146, 150), kFirstOpponent},
          {"go north after talking", {"1"}, "HALLWAY", run(146, 150), kFirstOpponent}}},
        {"the nurse only below full strength",
         {{"the sword, back to the hallway", kPlay + kSwordOnly + Script{"2", "1", "2", "2"},
           "HALLWAY", run(1, 5), kHallway3, "STRENGTH: 15"},
          // Blows 3, 0, 0, 1 and 2 with the SWORD alone leave 15 - 6 = 9.
          {"five exchanges, back to the hallway",
           Script{"1", "1", "1", "1", "2", "1"} + times(5, kFightFirst) + kFirstOpponentToHall,
           "HALLWAY", run(1, 5), kHallway4, "STRENGTH: 9"},
          // Back to 12, not to the 15 the player had.
          {"see the nurse", {"4"}, "HALLWAY", run(1, 5), kHallway3, "STRENGTH: 12"}}},
        {"the glass doors and back",
         {{"go south", kPlay + Script{"2"}, "GLASS DOORS", run(7, 10), {"GO NORTH", "CRY"}},
          {"go north", {"1"}, "HALLWAY", run(1, 5), kHallway3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSession game;
        game.start();
        play_checkpoints(game, c.checkpoints);
        if (HasFatalFailure()) return;
    }
}

TEST(GameSceneGraph, SingleOptionMenuStillWaitsForEnter) {
    GameSession game;
    game.start();
    play_checkpoints(game, {{"the door without the key",
                             kPlay + Script{"1", "3", "1", "2", "1", "1"},
                             "CLASSROOM",
                             run(91, 94),
                             {"GO NORTH"}}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game.menu().options.size(), 1u);
    game.menu_tap(sdlk::down);
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.program.attr(4, 21), 0x30);
    EXPECT_EQ(game.options(), Options{"GO NORTH"});
    game.menu_tap(sdlk::enter, 13);
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(text_box(game), run(88, 89));
}

TEST(GameSceneGraph, QuitAtTheGameOverMenuAnsweredNoStartsANewGame) {
    GameSession game;
    game.start();
    game.play(kPlay + Script{"3", "2"});
    ASSERT_TRUE(poll_until([&] { return game.program.text_at(12, 24, 12) == " QUIT (Y/N) "; }));
    game.program.tap_char('N');
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.place(), "HALLWAY");
    EXPECT_EQ(text_box(game), run(1, 5));
    EXPECT_EQ(game.options(), kHallway3);
    EXPECT_EQ(game.strength(), "STRENGTH: 12");
}

// The first opponent: DS 17 takes blows 6 (none of it for the player), 2, 1, 1 and 7, which
// leave it at exactly 0 and standing; the sixth blow, 1, beats it.
const std::vector<Checkpoint> kFirstFight = {
    {"to the armory",
     kPlay + kShieldAndSword,
     "ARMORY",
     run(82, 86),
     {"GO NORTH", "GO SOUTH", "GET BLACK ONE"},
     "STRENGTH: 17"},
    {"to the first opponent", kArmoryToFirstOpponent, "HALLWAY", run(134, 138), kFirstOpponent},
    {"a blow of 6 costs the player nothing", kFightFirst, "HALLWAY", run(134, 138), kFirstOpponent,
     "STRENGTH: 17"},
    {"four more: the opponent at 0 still stands", times(4, kFightFirst), "HALLWAY", run(134, 138),
     kFirstOpponent, "STRENGTH: 13"},
    // Beaten: the fight's text stays until the scene is entered again.
    {"beaten", kFightFirst, "HALLWAY", run(134, 138), kPassed, "STRENGTH: 12"},
    {"the way north opens", {"1"}, "HALLWAY", run(158, 160), {"GO SOUTH", "GO EAST"}},
    {"back south: the beaten opponent", {"1"}, "HALLWAY", run(152, 156), kPassed},
    {"to the second opponent", Script{"1"} + Script{"2", "1", "1"}, "HALLWAY", run(172, 176),
     kSecondOpponent},
    // HS 20 takes 9, 10 and 5: beaten at once, its text shown at once.
    {"two exchanges", times(2, kFightSecond), "HALLWAY", run(172, 176), kSecondOpponent,
     "STRENGTH: 12"},
    {"beaten", kFightSecond, "HALLWAY", run(188, 192), kPassed, "STRENGTH: 7"},
    {"the way north", {"1"}, "HALLWAY", run(194, 196), {"GO SOUTH", "GO EAST", "GO WEST"}},
    {"the treasure", {"2", "K"}, "HALLWAY", run(202, 205), {"GO WEST", "GET ALL", "GET ONE"}},
    {"the key", {"3"}, "HALLWAY", run(207, 212), {"GO WEST", "GET ALL", "GET ONE"}},
    // Back west enters the way north past its guard.
    {"go west", {"1"}, "HALLWAY", run(194, 196), {"GO SOUTH", "GO EAST", "GO WEST"}},
    {"south to the beaten second opponent", {"1"}, "HALLWAY", run(188, 192), kPassed},
    {"back to the classrooms",
     {"2", "2", "2", "1", "2", "2", "1", "2", "2", "3", "1", "2", "1", "1"},
     "CLASSROOM",
     run(91, 94),
     {"GO NORTH", "OPEN DOOR"}},
    // The scene behind the door has no title of its own.
    {"open the door", {"2"}, "CLASSROOM", run(96, 99), {"GO NORTH", "GO SOUTH"}},
    {"the jewel room", {"2"}, "JEWEL ROOM", run(101, 105), {"GO NORTH", "GET JEWEL"}},
    {"the jewel", {"2"}, "JEWEL ROOM", run(107, 111), {"GO NORTH"}},
    {"go north", {"1"}, "JEWEL ROOM", run(96, 99), {"GO NORTH", "GO SOUTH"}},
    {"the jewel room again", {"2"}, "JEWEL ROOM", run(113, 115), {"GO NORTH"}},
    // With the JEWEL the second opponent stands again, at 20.
    {"back to the second opponent",
     {"1", "1", "1", "2", "2", "1", "2", "1", "1", "1", "2", "1", "1", "2", "1", "1"},
     "HALLWAY",
     run(172, 176),
     kSecondOpponent},
};

TEST(GameEncounters, SecondOpponentRevivesWhileTheJewelIsHeld) {
    GameSession game;
    game.start();
    play_checkpoints(game, kFirstFight);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game.state().HS, 20);
    EXPECT_EQ(flag(game.state(), Flag::second_opponent_beaten), 0);
    // A blow of 9 leaves 11; going north re-enters the scene, whose guard revives it again.
    play_checkpoints(game, {{"an exchange", kFightSecond, "HALLWAY", run(172, 176), kSecondOpponent,
                             "STRENGTH: 7"}});
    EXPECT_EQ(game.state().HS, 11);
    play_checkpoints(game, {{"go north", {"1"}, "HALLWAY", run(172, 176), kSecondOpponent}});
    EXPECT_EQ(game.state().HS, 20);
    EXPECT_EQ(game.state().DS, -1);
    EXPECT_EQ(flag(game.state(), Flag::first_opponent_beaten), 1);
}

// The win, with and without the story read first: only then is the theme tune loaded for it.
// The tune's length is not what is looked at here: it plays fast.
TEST(GameEncounters, TheWin) {
    sounds_play_fast();
    for (const bool story_first : {false, true}) {
        SCOPED_TRACE(story_first ? "story read first" : "no story");
        GameSession game;
        game.start();
        if (story_first) {
            game.pick(1);
            ASSERT_TRUE(poll_until([&] { return game.program.text_at(4, 3, 7) == "STORY 1"; }));
            game.program.tap(sdlk::escape, 27);
        }
        play_checkpoints(game, kFirstFight);
        ASSERT_FALSE(HasFatalFailure());
        // Blows 9, 3, 1 and 8 beat it again; the player is left with 3.
        play_checkpoints(
            game,
            {{"the revived opponent beaten", times(4, kFightSecond), "HALLWAY", run(188, 192),
              kPassed, "STRENGTH: 3"},
             {"to the way out", {"1", "3"}, "HALLWAY", run(223, 225), {"GO NORTH", "GO EAST"}}});
        ASSERT_FALSE(HasFatalFailure());
        game.play({"1", "K", "K"});
        ASSERT_TRUE(poll_until([&] { return game.text_line(1) == "LINE 242"; }));
        if (story_first) {
            // The tune holds the game until it has played.
            const auto held = [&] {
                return (game.program.rt.life.suspended() & kSuspendMusic) != 0;
            };
            EXPECT_TRUE(poll_until(held));
            EXPECT_TRUE(poll_until([&] { return !held(); }, std::chrono::seconds(120)));
        }
        play_checkpoints(game, {{"out with the jewel",
                                 {"K"},
                                 "HALLWAY",
                                 run(242, 245, true),
                                 kGameOver,
                                 "STRENGTH: 3"}});
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(game.state().ARRAY_STRING_A[9].size(), story_first ? 225u : 0u);
        // " PLAY AGAIN ": the new game looks like the first.
        play_checkpoints(game,
                         {{"play again", {"1"}, "HALLWAY", run(1, 5), kHallway3, "STRENGTH: 12"}});
        for (int row = 6; row <= 9; ++row)
            EXPECT_EQ(trimmed(game.program.text_at(row, 3, 15)), "");
        EXPECT_EQ(game.state().ARRAY_STRING_A[9].size(), story_first ? 225u : 0u);
    }
}

// A hundred games ended and restarted in a row, alternately through " PLAY AGAIN " and through
// " QUIT " answered with N: the option menu of every game-over menu sits at the same depth of
// the stack.
TEST(GameRestart, HundredGamesKeepTheStackFlat) {
    GameSession game;
    game.start();
    game.pick(2);
    std::vector<std::uintptr_t> depths;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("game " + std::to_string(round + 1));
        game.pick(3);  // " CRY "
        ASSERT_TRUE(game.wait_for_menu());
        ASSERT_EQ(game.options(), kGameOver);
        depths.push_back(game.stack_markers().back());
        if (round % 2 == 0) {
            game.pick(1);
        } else {
            game.pick(2);
            ASSERT_TRUE(
                poll_until([&] { return game.program.text_at(12, 24, 12) == " QUIT (Y/N) "; }));
            game.program.tap_char('n');
        }
        ASSERT_TRUE(game.wait_for_menu());
        ASSERT_EQ(game.place(), "HALLWAY");
    }
    for (const std::uintptr_t depth : depths)
        EXPECT_EQ(depth, depths.front());
}

}  // namespace
}  // namespace newcomer::testing
