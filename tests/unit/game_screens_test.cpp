// SPDX-License-Identifier: GPL-2.0-or-later
// The title screen, the play screen and the option menu, read cell by cell from the screen of
// a game running without a window.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_session.h"

namespace newcomer::testing {
namespace {

constexpr std::uint8_t kGrey = 0x07;       // light grey on black
constexpr std::uint8_t kRed = 0x04;        // red on black
constexpr std::uint8_t kHighlight = 0x30;  // black on cyan

// What a 40 x 25 screen should hold: characters and attributes.
class ExpectedScreen {
  public:
    ExpectedScreen() {
        for (auto& row : chars_)
            row.fill(' ');
        for (auto& row : attrs_)
            row.fill(kGrey);
    }
    void text(int row, int column, std::string_view text, std::uint8_t attr) {
        for (std::size_t i = 0; i < text.size(); ++i)
            put(row, column + static_cast<int>(i), text[i], attr);
    }
    // A double-line frame with its title and the underline below it, as the game draws them.
    void frame(int row, int column, int width, int height, std::string_view title, int title_column,
               std::uint8_t attr) {
        const std::string bar(static_cast<std::size_t>(width - 2), '\xCD');
        text(row, column, "\xC9" + bar + "\xBB", attr);
        for (int r = row + 1; r < row + height; ++r) {
            put(r, column, '\xBA', attr);
            put(r, column + width - 1, '\xBA', attr);
        }
        text(row + height, column, "\xC8" + bar + "\xBC", attr);
        text(row + 1, title_column, title, attr);
        text(row + 2, column + 1, bar, attr);
    }
    // Compares every cell: the character, and the colours of every visible character; of a
    // blank cell only the background shows.
    void expect_matches(const HeadlessProgram& program) const {
        for (int r = 1; r <= 25; ++r) {
            for (int c = 1; c <= 40; ++c) {
                const auto want_char = static_cast<std::uint8_t>(chars_[r - 1][c - 1]);
                const std::uint8_t got_char = program.rt.screen.char_at(r, c);
                const std::uint8_t got_attr = program.attr(r, c);
                EXPECT_EQ(got_char, want_char) << "row " << r << ", column " << c;
                if (want_char != ' ') {
                    EXPECT_EQ(got_attr, attrs_[r - 1][c - 1]) << "row " << r << ", column " << c;
                } else {
                    EXPECT_EQ(got_attr & 0x70, attrs_[r - 1][c - 1] & 0x70)
                        << "row " << r << ", column " << c;
                }
            }
        }
    }

  private:
    void put(int row, int column, char c, std::uint8_t attr) {
        chars_[row - 1][column - 1] = c;
        attrs_[row - 1][column - 1] = attr;
    }
    std::array<std::array<char, 40>, 25> chars_{};
    std::array<std::array<std::uint8_t, 40>, 25> attrs_{};
};

// The title screen; its frames and credits in `frame_attr`.
ExpectedScreen title_screen(std::uint8_t frame_attr) {
    ExpectedScreen screen;
    screen.frame(1, 1, 18, 12, "CREDITS", 6, frame_attr);
    screen.frame(1, 20, 18, 10, "MAIN MENU", 24, frame_attr);
    screen.frame(14, 1, 38, 9, "INSTRUCTION BOX", 12, frame_attr);
    screen.text(5, 3, "NEWCOMER", frame_attr);
    screen.text(6, 3, "BY", frame_attr);
    screen.text(7, 3, "DR. TALVORNE", frame_attr);
    screen.text(10, 3, "1994", frame_attr);
    screen.text(4, 21, " READ STORY ", kHighlight);
    screen.text(5, 21, " PLAY GAME ", kRed);
    screen.text(6, 21, " QUIT ", kRed);
    screen.text(19, 3, "USE THE ARROW KEYS TO SELECT OPTION", kRed);
    return screen;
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
    title_screen(kGrey).expect_matches(game.program);
}

TEST(GameTitleScreen, QuitAnsweredNoListsTheOptionsAgain) {
    GameSession game;
    game.start();
    game.pick(3);
    ASSERT_TRUE(game.program.wait_until(
        [&] { return game.program.text_at(12, 24, 12) == " QUIT (Y/N) "; }));
    EXPECT_EQ(game.program.attr(12, 24), kHighlight);
    game.program.tap_char('n');
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(highlighted_row(game), 4);
    EXPECT_EQ(game.program.text_at(12, 20, 19), std::string(19, ' '));
    title_screen(kGrey).expect_matches(game.program);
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
                    EXPECT_EQ(game.program.attr(other, 22), kRed) << "row " << other;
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
    ExpectedScreen screen;
    screen.frame(1, 1, 18, 12, "INVENTORY", 4, kGrey);
    screen.frame(1, 20, 18, 10, "OPTIONS", 24, kGrey);
    screen.frame(14, 1, 38, 9, "TEXT BOX", 15, kGrey);
    screen.text(5, 3, "GLASS CUTTER", kRed);
    screen.text(10, 3, "STRENGTH: 12", kRed);
    // The first place title is printed before any colour is set after the screen was cleared.
    screen.text(12, 22, " HALLWAY ", kGrey);
    for (int k = 1; k <= 5; ++k)
        screen.text(16 + k, 3, "LINE " + std::to_string(k), kRed);
    screen.text(4, 21, " GO NORTH ", kHighlight);
    screen.text(5, 21, " GO SOUTH ", kRed);
    screen.text(6, 21, " CRY ", kRed);
    screen.expect_matches(game.program);
    const GameState state = game.state();
    EXPECT_EQ(state.AS, 12);
    EXPECT_EQ(state.DS, 17);
    EXPECT_EQ(state.HS, 20);
    EXPECT_EQ(state.PP[6], "STRENGTH: 12 ");
    EXPECT_EQ(state.M, 3);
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
    EXPECT_EQ(game.state().SEL, 1);
    game.pick(1);  // " GO NORTH " back to the hallway
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(highlighted_row(game), 4);
    // From the second scene on the place title is red.
    EXPECT_EQ(game.program.attr(12, 23), kRed);
}

TEST(GameQuitPrompt, NoRestoresThePlaceAndKeepsTheHighlight) {
    GameSession game;
    game.start();
    game.pick(2);
    game.menu_tap(sdlk::down);
    game.menu_tap(sdlk::down);
    game.menu_tap(sdlk::escape, 27);
    ASSERT_TRUE(game.program.wait_until([&] {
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
    EXPECT_EQ(game.program.attr(12, 23), kRed);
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
    // The closing prompt discards the keys typed before it shows: keep pressing until one counts.
    // (The screen is read once the game thread has ended: its width change replaces the pages.)
    EXPECT_TRUE(game.program.wait_until(
        [&] {
            game.program.tap(sdlk::space, ' ');
            return game.program.wait_until([&] { return game.program.game_ended(); },
                                           std::chrono::milliseconds(100));
        },
        std::chrono::seconds(30)));
    ASSERT_TRUE(game.program.game_ended());
    EXPECT_TRUE(game.program.rt.life.close_program.load());
    EXPECT_EQ(game.program.rt.screen.write_page().cols, 80);
    for (int row = 1; row <= 24; ++row)
        EXPECT_EQ(trimmed(game.program.row(row)), "") << row;
    EXPECT_EQ(trimmed(game.program.row(25)), "Press any key to continue");
    EXPECT_EQ(game.program.attr(25, 1), kGrey);
}

}  // namespace
}  // namespace newcomer::testing
