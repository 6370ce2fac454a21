#pragma once
// The game played through its window as a player plays it: one key at a time, each once the
// screen has settled, reading the screen to decide what to do next.
//
// It knows the quickest safe way to the win whatever the fights draw (the program seeds its
// generator from the time of day): the SHIELD, the case cut a few times more for strength, the
// SWORD; each opponent fought only while a blow cannot take the player below 0 (a blow that
// costs the player is at most 5), the nurse visited otherwise; the KEY, the JEWEL, the revived
// second opponent, and north.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/player_harness.h"

namespace newcomer::testing {

class WindowPlayer {
  public:
    explicit WindowPlayer(PlayerHarness& h) : h_(h) {}

    // The window's text screen once two captures in a row agree.
    std::optional<DecodedScreen> screen();

    // Moves the highlight to option `n` of the menu shown, one Down (or Up, the shorter way
    // round) at a time, and chooses it with Enter; done when the screen has changed.
    ::testing::AssertionResult choose(int n);
    // Presses `key` (xdotool's name) once the screen has settled; done when it has changed.
    ::testing::AssertionResult press(std::string_view key);
    // Steps separated by blanks: a number chooses that option, "K" passes "PRESS ANY KEY".
    ::testing::AssertionResult play(std::string_view steps);
    // Whether the menu shown offers exactly `expected`, top to bottom.
    ::testing::AssertionResult offers(const std::vector<std::string>& expected);

    // From the title screen: the story opened and left again, which loads the theme tune.
    ::testing::AssertionResult read_story();
    // From the title screen: " PLAY GAME ", up to the hallway's menu.
    ::testing::AssertionResult start_game();
    // From the hallway of a new game to the last "PRESS ANY KEY" before the win's theme tune:
    // the next key shows the win's last lines and plays the tune.
    ::testing::AssertionResult win_up_to_the_theme();

    // The options of the menu pane, without their blanks.
    static std::vector<std::string> options(const DecodedScreen& screen);
    // The number of the inventory's "STRENGTH:" line.
    static std::optional<int> strength(const DecodedScreen& screen);

  private:
    ::testing::AssertionResult press_until(
        std::string_view key,
        const std::function<::testing::AssertionResult(const DecodedScreen&)>& check,
        std::optional<Picture> settled);
    // Fights the opponent whose menu is shown (" FIGHT " is option `fight_option`) until it is
    // beaten, going to the nurse by `to_nurse` and back by `back` whenever a blow could lose.
    ::testing::AssertionResult fight(int fight_option, std::string_view to_nurse,
                                     std::string_view back);

    PlayerHarness& h_;
};

}  // namespace newcomer::testing
