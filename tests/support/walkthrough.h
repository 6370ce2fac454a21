// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The way through the game to its win, in pieces that a test or the demo plays one after
// another, each checking every screen it passes:
//
//   read_story             main menu -> every story page -> the title screen, drawn in red
//   start_game             main menu -> HALLWAY
//   take_shield            HALLWAY -> LIBRARY, the glass case cut (each cut adds 2 to the
//                          strength) -> INTERSECTION
//   take_sword             INTERSECTION -> ARMORY, the white sword -> INTERSECTION
//   beat_first_opponent    INTERSECTION -> the first opponent, fought until beaten
//   beat_second_opponent   first opponent -> the second, fought until beaten
//   take_key               second opponent -> the store room, one key -> north of the opponent
//   take_jewel             there -> the JEWEL ROOM through the locked door -> INTERSECTION
//   beat_revived_opponent  INTERSECTION (the case cut again while weak) -> the second
//                          opponent, risen again, fought until beaten
//   go_through_north_door  second opponent -> the north door -> the first words of the end
//   walk_to_the_north_door every piece from take_shield to go_through_north_door in a row
//   win                    the theme, the last words -> the game-over menu
//
// The fights depend on the generator, which the game seeds from the clock, so they are played
// by reading the screen: fight while the strength shown can take any blow (a blow costs at
// most 5), else walk back to the nurse in the first HALLWAY and return.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/game_script.h"

namespace newcomer::testing {

// What a place of the game shows once its menu waits: the place title, the run of scene lines
// in the text box (first..last of 9.TXT), "PRESS ANY KEY" or not, and the options (none where
// a prompt waits instead of a menu).
struct Stop {
    std::string place;
    int first_line = 0;
    int last_line = -1;
    std::vector<std::string> options;
    bool prompt = false;
};

// The glass case cut this often on the way to the win: strength 22, 25 with the sword, enough
// for most runs of the first two fights without a visit to the nurse.
inline constexpr int kWinningCuts = 5;

// One choice in a menu and the place it leads to.
struct Move {
    std::string option;
    Stop then;
};

class Walkthrough {
  public:
    explicit Walkthrough(GameScript& game) : game_(game) {}

    ::testing::AssertionResult read_story();
    ::testing::AssertionResult start_game();
    // Each cut of the glass case adds 2 to the strength: `cuts` of them, the first of which
    // yields the shield.
    ::testing::AssertionResult take_shield(int cuts = 1);
    // At the INTERSECTION, with the shield: cuts the glass case again until the strength is at
    // least `strength`, and comes back.
    ::testing::AssertionResult strengthen(int strength);
    ::testing::AssertionResult take_sword();
    ::testing::AssertionResult reach_first_opponent();
    ::testing::AssertionResult beat_first_opponent();
    ::testing::AssertionResult beat_second_opponent();
    ::testing::AssertionResult take_key();
    ::testing::AssertionResult take_jewel();
    ::testing::AssertionResult beat_revived_opponent();
    // Up to the last words before the tune: the caller may look at the sound before going on.
    ::testing::AssertionResult go_through_north_door();
    // Every piece from take_shield (with kWinningCuts) to go_through_north_door in a row: from
    // the first HALLWAY of a game to the last words before the tune.
    ::testing::AssertionResult walk_to_the_north_door();
    // From the title screen: the story read (which loads the theme), a game started and walked
    // to the north door.
    ::testing::AssertionResult walk_from_the_title_after_the_story();
    // The tune, its prompt and the game-over menu; `tune_timeout` is how long the tune may take.
    // `while_the_tune_plays`, when given, runs once the last words show and the prompt has not
    // come yet (the theme must have been loaded: without it the prompt comes at once).
    ::testing::AssertionResult win(
        std::chrono::milliseconds tune_timeout,
        const std::function<::testing::AssertionResult()>& while_the_tune_plays = {});

    enum class Opponent { first, second };
    // One exchange with the opponent whose menu waits. `strength` is what the strength entry
    // shows after it; `lost` tells whether the blow ended the game (at the game-over menu).
    ::testing::AssertionResult fight_once(Opponent opponent, int& strength, bool& lost);

    // The check for a stop's screen.
    ScreenCheck at(const Stop& stop) const;
    // Plays the moves one after another.
    ::testing::AssertionResult walk(const std::vector<Move>& moves);

    int exchanges() const { return exchanges_; }
    int nurse_visits() const { return nurse_visits_; }
    // The fights so far in words, for a test's output.
    std::string fights_fought() const;

  private:
    // Fights at the opponent's menu until it is beaten, visiting the nurse when weak.
    ::testing::AssertionResult fight(Opponent opponent);
    ::testing::AssertionResult visit_nurse(Opponent from);
    // From the INTERSECTION to the glass case, `glass_case` the way it shows, cut `cuts` times,
    // and back.
    ::testing::AssertionResult cut_glass_case(int cuts, const Stop& glass_case);

    GameScript& game_;
    int exchanges_ = 0;
    int nurse_visits_ = 0;
};

}  // namespace newcomer::testing
