// SPDX-License-Identifier: GPL-2.0-or-later
// The narration at the game's menus and prompts, one rule at a time: each move of the highlight
// tells exactly one message, "LABEL, k of m", which cuts short what is still being said; a key
// that changes nothing tells nothing and no key is ever read back; keys held down at full repeat
// leave no backlog, the last highlight being what is told last; and the wait state says what
// the game waits for at each kind of wait, with where the options stand.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/support/narrated_game.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

std::vector<Message> since(const NarratedGame& game, std::size_t count) {
    const std::vector<Message> all = game.sink.messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
}

// The highlight's message for the option highlighted in the wait state.
std::string highlight_of(const WaitState& state) {
    return state.options.at(static_cast<std::size_t>(state.highlighted - 1)).label + ", " +
           std::to_string(state.highlighted) + " of " + std::to_string(state.options.size());
}

struct MenuKey {
    const char* what;
    std::uint32_t sdl_key;
    std::uint32_t unicode;
    int highlighted;  // after the key, in the hallway's menu of three options
};

TEST(NarrationMenu, EachMoveOfTheHighlightTellsOneMessageThatCutsShort) {
    const MenuKey keys[] = {
        {"down", sdlk::down, 0, 2},   {"down", sdlk::down, 0, 3}, {"down wraps", sdlk::down, 0, 1},
        {"up wraps", sdlk::up, 0, 3}, {"left", sdlk::left, 0, 2}, {"right", sdlk::right, 0, 3},
        {"8", '8', '8', 2},           {"2", '2', '2', 3},         {"4", '4', '4', 2},
        {"6", '6', '6', 3},
    };
    NarratedGame game;
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.play({"2"}));  // " PLAY GAME ": the hallway
    ASSERT_EQ(game.wait().options.size(), 3u);
    const std::regex highlight(R"((.+), ([0-9]+) of ([0-9]+))");
    for (const MenuKey& key : keys) {
        SCOPED_TRACE(key.what);
        const std::size_t before = game.sink.count();
        ASSERT_TRUE(game.press(key.sdl_key, key.unicode));
        const WaitState state = game.wait();
        EXPECT_EQ(state.kind, WaitKind::menu);
        EXPECT_EQ(state.highlighted, key.highlighted);
        const std::vector<Message> told = since(game, before);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].kind, MessageKind::highlight);
        EXPECT_TRUE(told[0].cut_short);
        EXPECT_TRUE(std::regex_match(told[0].text, highlight)) << told[0].text;
        EXPECT_EQ(told[0].text, highlight_of(state));
    }
}

TEST(NarrationMenu, KeysThatChangeNothingTellNothingAndNoKeyIsReadBack) {
    NarratedGame game;
    ASSERT_TRUE(game.start());
    const std::size_t at_title = game.sink.count();
    // At the main menu, then at the quit prompt: letters, a digit that is no move, the space.
    for (const char c : {'x', 'Q', 'z', '5', ' '})
        ASSERT_TRUE(game.press_char(c)) << c;
    EXPECT_EQ(game.sink.count(), at_title);
    ASSERT_TRUE(game.press(sdlk::escape, 27));
    ASSERT_EQ(game.wait().kind, WaitKind::quit_prompt);
    const std::size_t at_prompt = game.sink.count();
    for (const char c : {'x', 'Q', '5'})
        ASSERT_TRUE(game.press_char(c)) << c;
    ASSERT_TRUE(game.press(sdlk::down));
    EXPECT_EQ(game.sink.count(), at_prompt);
    EXPECT_EQ(game.wait().kind, WaitKind::quit_prompt);
    ASSERT_TRUE(game.press_char('n'));
    const std::vector<Message> back = since(game, at_prompt);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].text, "READ STORY, 1 of 3");
    for (const Message& message : game.sink.messages()) {
        EXPECT_NE(message.text, "x");
        EXPECT_NE(message.text, "Q");
    }
}

// The down arrow held at the main menu, the key repeating each time the game has taken the
// last one, whether or not the menu waits again yet: the game drops the keys that come while it
// redraws, and the narration tells only the highlights it shows, the last one last, with
// nothing left to tell after it.
TEST(NarrationMenu, AKeyHeldAtFullRepeatLeavesNoBacklog) {
    NarratedGame game;
    ASSERT_TRUE(game.start());
    const std::size_t before = game.sink.count();
    auto& program = game.session.program;
    const auto taken = [&] {
        return program.rt.cmem.load(0x41A, std::memory_order_acquire) ==
               program.rt.cmem.load(0x41C, std::memory_order_acquire);
    };
    for (int repeat = 0; repeat < 200; ++repeat) {
        program.rt.keyboard.sdl_key_down(sdlk::down, 0);
        ASSERT_TRUE(poll_until(taken, std::chrono::seconds(30), std::chrono::milliseconds(0)));
    }
    program.rt.keyboard.sdl_key_up(sdlk::down);
    ASSERT_TRUE(game.session.wait_for_key_read());
    const WaitState settled = game.wait();
    ASSERT_EQ(settled.kind, WaitKind::menu);
    EXPECT_EQ(settled.highlighted, game.session.menu().highlighted);

    const std::vector<Message> told = since(game, before);
    ASSERT_GT(told.size(), 1u) << "the held key moved the highlight more than once";
    RecordProperty("highlights_told", static_cast<int>(told.size()));
    EXPECT_EQ(told.back().text, highlight_of(settled));
    for (std::size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i].kind, MessageKind::highlight);
        EXPECT_TRUE(told[i].cut_short);
        if (i > 0) {
            EXPECT_NE(told[i].text, told[i - 1].text);
        }
    }
    // Nothing more comes once the game waits.
    const std::uint64_t changes = game.narrator.wait_state_changes();
    ASSERT_TRUE(game.session.wait_for_key_read());
    EXPECT_EQ(game.sink.count(), before + told.size());
    EXPECT_EQ(game.narrator.wait_state_changes(), changes);
}

struct Stage {
    const char* what;
    std::function<::testing::AssertionResult(NarratedGame&)> step;
    std::function<void(const WaitState&)> check;
};

TEST(NarrationMenu, TheWaitStateSaysWhatTheGameWaitsFor) {
    const auto none = [](NarratedGame&) { return ::testing::AssertionSuccess(); };
    const auto key = [](std::uint32_t sdl_key, std::uint32_t unicode = 0) {
        return [=](NarratedGame& game) { return game.press(sdl_key, unicode); };
    };
    const Stage stages[] = {
        {"the main menu", none,
         [](const WaitState& state) {
             EXPECT_EQ(state.kind, WaitKind::menu);
             EXPECT_EQ(state.columns, 40);
             EXPECT_EQ(state.options, (std::vector<MenuOption>{{"READ STORY", 1, 4, 21, 12},
                                                               {"PLAY GAME", 2, 5, 21, 11},
                                                               {"QUIT", 3, 6, 21, 6}}));
             EXPECT_EQ(state.highlighted, 1);
             ASSERT_EQ(state.rows.size(), 25u);
             EXPECT_EQ(state.rows[1], "     CREDITS           MAIN MENU");
             EXPECT_EQ(state.rows[3], "                     READ STORY");
             EXPECT_EQ(state.rows[4], "  NEWCOMER           PLAY GAME");
             EXPECT_TRUE(state.prompt.empty());
         }},
        {"the highlight moved", key(sdlk::down),
         [](const WaitState& state) {
             EXPECT_EQ(state.kind, WaitKind::menu);
             EXPECT_EQ(state.highlighted, 2);
         }},
        {"a story page", key(sdlk::up),
         [](const WaitState& state) { EXPECT_EQ(state.highlighted, 1); }},
        {"a story page", key(sdlk::enter, 13),
         [](const WaitState& state) {
             EXPECT_EQ(state.kind, WaitKind::any_key);
             EXPECT_EQ(state.prompt, "PRESS ANY KEY");
             EXPECT_TRUE(state.options.empty());
             EXPECT_EQ(state.rows[1], "             STORY LINE");
         }},
        {"the title again", key(sdlk::escape, 27),
         [](const WaitState& state) { EXPECT_EQ(state.kind, WaitKind::menu); }},
        {"the quit prompt", key(sdlk::escape, 27),
         [](const WaitState& state) {
             EXPECT_EQ(state.kind, WaitKind::quit_prompt);
             EXPECT_EQ(state.prompt, "QUIT (Y/N)");
             EXPECT_EQ(state.rows[11], "                        QUIT (Y/N)");
         }},
        {"the closing prompt", key('y', 'y'),
         [](const WaitState& state) {
             EXPECT_EQ(state.kind, WaitKind::any_key);
             EXPECT_EQ(state.columns, 80);
             EXPECT_EQ(state.prompt, "Press any key to continue");
             EXPECT_EQ(state.rows[24], "Press any key to continue");
         }},
    };
    NarratedGame game;
    ASSERT_TRUE(game.start());
    std::uint64_t wait_number = 0;
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        ASSERT_TRUE(stage.step(game));
        const WaitState state = game.wait();
        EXPECT_GT(state.wait_number, wait_number);
        wait_number = state.wait_number;
        stage.check(state);
    }
}

}  // namespace
}  // namespace newcomer::testing
