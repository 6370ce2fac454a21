// SPDX-License-Identifier: GPL-2.0-or-later
// The title screen, the play screen and the option menu, read cell by cell from the screen of
// a game running without a window.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_screens.h"
#include "tests/support/game_session.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

// Attributes as the runtime stores them.
constexpr std::uint8_t kRedOnBlack = 0x04;
constexpr std::uint8_t kHighlight = 0x30;  // black on cyan

// Whether the game's screen, drawn as the window draws it, shows `check`. The drawing puts the
// game's colours into pixels and its cells at the size of its mode, 16 x 16 pixels on the
// 40-column screen and 8 x 16 on the 80-column one, and reads them back as the whole-program
// tests read the window: a wrong colour or cell size fails here too.
::testing::AssertionResult shows(GameSession& game, const ScreenCheck& check) {
    const auto screen = game.program.screen();
    if (!screen) return ::testing::AssertionFailure() << "the page draws no text screen";
    return check(*screen);
}

bool is_highlighted(const GameSession& game, int row) {
    return game.program.attr(row, 21) == kHighlight;
}

int highlighted_row(const GameSession& game) {
    for (int row = 4; row <= 9; ++row) {
        if (is_highlighted(game, row)) return row;
    }
    return 0;
}

TEST(GameTitleScreen, FirstScreenCellByCell) {
    GameSession game;
    game.start();
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_TRUE(shows(game, shows_map(title_screen(kLightGrey))));
}

TEST(GameTitleScreen, QuitAnsweredNoListsTheOptionsAgain) {
    GameSession game;
    game.start();
    game.pick(3);
    ASSERT_TRUE(poll_until([&] { return game.program.text_at(12, 24, 12) == " QUIT (Y/N) "; }));
    EXPECT_EQ(game.program.attr(12, 24), kHighlight);
    game.program.tap_char('n');
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(highlighted_row(game), 4);
    EXPECT_EQ(game.program.text_at(12, 20, 19), std::string(19, ' '));
    EXPECT_TRUE(shows(game, shows_map(title_screen(kLightGrey))));
}

// Every key that moves the highlight, pressed three times in the three-option main menu: the
// highlight comes round to where it started, passing the other two in order.
TEST(GameOptionMenu, MovementKeysWrapAroundBothWays) {
    struct Key {
        const char* name;
        std::uint32_t sdl_key;
        std::uint32_t unicode;
        bool down;
    };
    const Key keys[] = {
        {"down arrow", sdlk::down, 0, true},
        {"right arrow", sdlk::right, 0, true},
        {"2", '2', '2', true},
        {"6", '6', '6', true},
        {"keypad 2, Num Lock on", sdlk::kp0 + 2, '2', true},
        {"keypad 6, Num Lock on", sdlk::kp0 + 6, '6', true},
        {"keypad 2, Num Lock off", sdlk::kp0 + 2, 0, true},
        {"keypad 6, Num Lock off", sdlk::kp0 + 6, 0, true},
        {"up arrow", sdlk::up, 0, false},
        {"left arrow", sdlk::left, 0, false},
        {"8", '8', '8', false},
        {"4", '4', '4', false},
        {"keypad 8, Num Lock on", sdlk::kp0 + 8, '8', false},
        {"keypad 4, Num Lock on", sdlk::kp0 + 4, '4', false},
        {"keypad 8, Num Lock off", sdlk::kp0 + 8, 0, false},
        {"keypad 4, Num Lock off", sdlk::kp0 + 4, 0, false},
    };
    GameSession game;
    game.start();
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        const std::array<int, 3> rows = key.down ? std::array{5, 6, 4} : std::array{6, 5, 4};
        for (const int row : rows) {
            game.menu_tap(key.sdl_key, key.unicode);
            ASSERT_TRUE(game.wait_for_menu());
            EXPECT_EQ(highlighted_row(game), row);
            for (int other = 4; other <= 6; ++other) {
                if (other != row) {
                    EXPECT_EQ(game.program.attr(other, 22), kRedOnBlack) << "row " << other;
                }
            }
        }
    }
}

TEST(GameOptionMenu, OtherKeysLeaveTheHighlight) {
    struct Key {
        const char* name;
        std::uint32_t sdl_key;
        std::uint32_t unicode;
    };
    const Key keys[] = {{"letter", 'a', 'a'},
                        {"space", sdlk::space, ' '},
                        {"F1", sdlk::f1, 0},
                        {"digit 5", '5', '5'},
                        {"tab", sdlk::tab, 9},
                        {"backspace", sdlk::backspace, 8},
                        {"keypad 5", sdlk::kp0 + 5, 0},
                        {"capital P", 'p', 'P'}};
    GameSession game;
    game.start();
    game.menu_tap(sdlk::down);  // onto " PLAY GAME "
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        game.menu_tap(key.sdl_key, key.unicode);
        ASSERT_TRUE(game.wait_for_menu());
        EXPECT_EQ(highlighted_row(game), 5);
    }
}

TEST(GamePlayScreen, AfterPlayGameCellByCell) {
    GameSession game;
    game.start();
    game.pick(2);
    ASSERT_TRUE(game.wait_for_menu());
    PlayScreen expected;
    expected.place = " HALLWAY ";
    // The first place title is printed before any colour is set after the screen was cleared.
    expected.place_fg = kLightGrey;
    for (int k = 1; k <= 5; ++k)
        expected.text.push_back("LINE " + std::to_string(k));
    expected.options = {" GO NORTH ", " GO SOUTH ", " CRY "};
    EXPECT_TRUE(shows(game, shows_map(play_screen(expected))));
    const GameState state = game.state();
    EXPECT_EQ(state.AS, 12);
    EXPECT_EQ(state.DS, 17);
    EXPECT_EQ(state.HS, 20);
    EXPECT_EQ(state.PP[6], "STRENGTH: 12 ");
    EXPECT_EQ(game.menu().options.size(), 3u);
    EXPECT_EQ(state.TX[1], "LINE 1");
    EXPECT_EQ(state.TX[245], "LINE 245");
    EXPECT_EQ(state.TX[246], "");
}

TEST(GameOptionMenu, EveryNewMenuStartsOnItsFirstOption) {
    GameSession game;
    game.start();
    game.pick(2);  // play
    game.pick(2);  // " GO SOUTH " to the glass doors
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.place(), "GLASS DOORS");
    EXPECT_EQ(game.program.text_at(12, 20, 13), " GLASS DOORS ");
    EXPECT_EQ(highlighted_row(game), 4);
    EXPECT_EQ(game.menu().highlighted, 1);
    game.pick(1);  // " GO NORTH " back to the hallway
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(highlighted_row(game), 4);
    // From the second scene on the place title is red.
    EXPECT_EQ(game.program.attr(12, 23), kRedOnBlack);
}

// What an observer is told of a menu at each of its waits, and of each key a menu takes: the
// quit prompt's answer is not the menu's.
TEST(GameOptionMenu, ObserversSeeEachWaitOfTheMenu) {
    GameSession game;
    game.start();
    const std::vector<std::string> main_menu = {" READ STORY ", " PLAY GAME ", " QUIT "};
    struct Case {
        const char* after;
        std::function<void()> keys;
        MenuWait wait;
        int highlighted;
        std::vector<std::string> options;
        int keys_taken;
    };
    const Case cases[] = {
        {"the start", [] {}, MenuWait::first_key, 1, main_menu, 0},
        {"a move", [&] { game.menu_tap(sdlk::down); }, MenuWait::next_key, 2, main_menu, 1},
        {"a letter", [&] { game.menu_tap('x', 'x'); }, MenuWait::next_key, 2, main_menu, 2},
        {"the quit prompt answered N",
         [&] {
             game.menu_tap(sdlk::escape, 27);
             game.program.tap_char('n');
         },
         MenuWait::next_key, 2, main_menu, 3},
        {"the choice", [&] { game.menu_tap(sdlk::enter, 13); }, MenuWait::first_key, 1,
         std::vector<std::string>{" GO NORTH ", " GO SOUTH ", " CRY "}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        c.keys();
        ASSERT_TRUE(game.wait_for_menu());
        const GameSession::Menu menu = game.menu();
        EXPECT_EQ(menu.wait, c.wait);
        EXPECT_EQ(menu.options, c.options);
        EXPECT_EQ(menu.highlighted, c.highlighted);
        EXPECT_EQ(menu.top_row, 4);
        EXPECT_EQ(menu.column, 21);
        EXPECT_EQ(game.menu_keys_taken(), c.keys_taken);
        // The variables are told with it, as they stand at the same wait.
        EXPECT_EQ(game.state().SEL, static_cast<float>(c.highlighted));
        EXPECT_EQ(highlighted_row(game), 3 + c.highlighted);
    }
}

TEST(GameQuitPrompt, NoRestoresThePlaceAndKeepsTheHighlight) {
    GameSession game;
    game.start();
    game.pick(2);
    game.menu_tap(sdlk::down);
    game.menu_tap(sdlk::down);
    game.menu_tap(sdlk::escape, 27);
    ASSERT_TRUE(poll_until([&] {
        return game.program.text_at(12, 20, 19) ==
               std::string(4, ' ') + " QUIT (Y/N) " + std::string(3, ' ');
    }));
    EXPECT_EQ(game.program.attr(12, 24), kHighlight);
    EXPECT_EQ(game.program.attr(12, 35), kHighlight);
    // Anything but Y or N leaves the prompt standing, and the menu does not move.
    const int waits = game.menu_waits();
    for (const auto& [key, unicode] :
         {std::pair{sdlk::up, 0u}, std::pair{std::uint32_t{'x'}, 0x78u}}) {
        game.program.tap(key, unicode);
        ASSERT_TRUE(game.wait_for_key_read());
        EXPECT_EQ(game.program.text_at(12, 24, 12), " QUIT (Y/N) ");
        EXPECT_EQ(game.menu_waits(), waits);
    }
    game.program.tap_char('n');
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.program.text_at(12, 20, 19), "   HALLWAY         ");
    EXPECT_EQ(game.program.attr(12, 23), kRedOnBlack);
    EXPECT_EQ(highlighted_row(game), 6);
    // The menu goes on: Enter chooses the option under the highlight (" CRY ").
    game.menu_tap(sdlk::enter, 13);
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.options(), (std::vector<std::string>{"PLAY AGAIN", "QUIT"}));
}

TEST(GameQuitPrompt, YesEndsTheProgramThroughTheClosingPrompt) {
    GameSession game;
    game.start();
    game.pick(2);
    game.menu_tap(sdlk::escape, 27);
    game.program.tap_char('Y');
    // The closing prompt discards the keys typed before it shows: one key, once the prompt
    // waits for it, ends the program.
    ASSERT_TRUE(game.wait_for_key_read());
    EXPECT_FALSE(game.program.game_ended());
    game.program.tap(sdlk::space, ' ');
    ASSERT_TRUE(poll_until([&] { return game.program.game_ended(); }));
    EXPECT_TRUE(game.program.rt.life.close_requested());
    // The screen is read once the game thread has ended: its width change replaces the pages.
    EXPECT_EQ(game.program.rt.screen.write_page().cols, 80);
    EXPECT_TRUE(shows(game, closing_prompt()));
}

}  // namespace
}  // namespace newcomer::testing
