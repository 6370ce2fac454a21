// SPDX-License-Identifier: GPL-2.0-or-later
// The narration at each kind of wait: asked from another thread to tell the screen again (at a
// menu, a story page, the quit prompt, the report box, the closing prompt, a pause); a hold (a
// tune playing) tells the words shown before it; the report boxes told with their caption,
// lines and answers (Yes and No, or OK); the rows that changed told, whether the text screen
// wrote them or a POKE did; a screen of every code page 437 character told in words; and the
// game played the same with the narration as without.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/narrated_game.h"
#include "tests/support/noon_win.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

std::vector<std::string> texts_since(const NarratedGame& game, std::size_t count) {
    std::vector<std::string> texts;
    const std::vector<Message> all = game.sink.messages();
    for (std::size_t i = count; i < all.size(); ++i)
        texts.push_back(all[i].text);
    return texts;
}

// Asks for the screen again from this (not the game's) thread and gives what is told, once the
// last message expected has come.
std::vector<std::string> told_again(NarratedGame& game, const std::string& last) {
    const std::size_t before = game.sink.count();
    game.narrator.tell_screen_again();
    poll_until([&] {
        const std::vector<std::string> texts = texts_since(game, before);
        return !texts.empty() && texts.back() == last;
    });
    const std::vector<Message> all = game.sink.messages();
    if (all.size() > before) {
        EXPECT_TRUE(all[before].cut_short) << "the first message told again cuts speech short";
    }
    return texts_since(game, before);
}

const std::vector<std::string> kTitle = {"CREDITS: NEWCOMER, BY, DR. TALVORNE, 1994",
                                         "INSTRUCTION BOX: USE THE ARROW KEYS TO SELECT OPTION"};

struct AgainCase {
    const char* what;
    std::function<void(TempWorkFolder&)> prepare;
    std::function<::testing::AssertionResult(NarratedGame&)> reach;
    std::vector<std::string> told;  // when asked there
};

TEST(NarrationAgain, TellsTheWholeScreenAgainWhereverTheGameWaits) {
    const std::vector<std::string> menu = {
        kTitle[0], kTitle[1], "MAIN MENU: READ STORY, PLAY GAME, QUIT", "PLAY GAME, 2 of 3"};
    const AgainCase cases[] = {
        {"a menu", {}, [](NarratedGame& game) { return game.press(sdlk::down); }, menu},
        {"the closing prompt: asked for, the message told last is told again",
         {},
         [](NarratedGame& game) {
             const auto pressed = game.press(sdlk::escape, 27);
             return pressed ? game.press_char('y') : pressed;
         },
         {"Press any key to continue"}},
        {"the quit prompt",
         {},
         [](NarratedGame& game) { return game.press(sdlk::escape, 27); },
         {kTitle[0], kTitle[1], "QUIT (Y/N)"}},
        {"a story page", {}, [](NarratedGame& game) { return game.press(sdlk::enter, 13); }, {}},
        {"the report box",
         [](TempWorkFolder& folder) { folder.remove("9.TXT"); },
         [](NarratedGame& game) {
             const auto pressed = game.press(sdlk::down);
             return pressed ? game.press(sdlk::enter, 13) : pressed;
         },
         {"INVENTORY", "OPTIONS", "TEXT BOX", "Unhandled Error #53", "Line:198", "File not found",
          "Continue?", "Yes, No"}},
    };
    for (const AgainCase& c : cases) {
        SCOPED_TRACE(c.what);
        NarratedGame game(TextFiles::numbered);
        if (c.prepare) c.prepare(game.session.folder);
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(c.reach(game));
        std::vector<std::string> expected = c.told;
        if (expected.empty()) {
            // A story page: the page and its prompt, as told when it came.
            expected = {
                "STORY LINE: STORY 1 STORY 2 STORY 3 STORY 4 STORY 5 STORY 6 STORY 7 "
                "STORY 8 STORY 9 STORY 10 STORY 11 STORY 12 STORY 13 STORY 14 STORY 15 "
                "STORY 16",
                "PRESS ANY KEY"};
        }
        EXPECT_EQ(told_again(game, expected.back()), expected);
        EXPECT_TRUE(game.sink.one_thread());
    }
}

TEST(NarrationAgain, APauseHoldsTheGameWithNoKeyToWaitFor) {
    NarratedGame game(TextFiles::numbered);
    ASSERT_TRUE(game.start());
    const std::uint64_t at_menu = game.wait().wait_number;
    const std::size_t told = game.sink.count();
    game.session.program.tap(sdlk::pause);
    ASSERT_TRUE(poll_until([&] { return game.wait().kind == WaitKind::none; }));
    EXPECT_EQ(game.sink.count(), told) << "a pause shows nothing new";
    EXPECT_EQ(told_again(game, kTitle[1]), kTitle) << "while held, the screen alone";
    // The key that ends the pause reaches no read: the menu waits again, its highlight as told.
    const std::size_t before = game.sink.count();
    game.session.program.tap(sdlk::space, ' ');
    ASSERT_TRUE(game.wait_after(at_menu + 1));
    EXPECT_EQ(game.wait().kind, WaitKind::menu);
    EXPECT_EQ(game.wait().highlighted, 1);
    EXPECT_EQ(texts_since(game, before), std::vector<std::string>{"READ STORY, 1 of 3"});
}

// A tune holds the game once it has shown its words (the win's last page): they are told while
// it plays, and the prompt after it when it has ended.
TEST(NarrationHold, WordsShownBeforeAHoldAreToldWhileItHolds) {
    NarratedGame game(TextFiles::numbered);
    game.start_own([](Runtime& rt) {
        rt.screen.sub_print("WELCOME HOME.", true);
        rt.life.set_suspend(kSuspendMusic);
        rt.life.check(1);
        rt.screen.sub_print("PRESS ANY KEY", false);
        rt.keys.func_input(1);
    });
    ASSERT_TRUE(poll_until([&] { return game.sink.count() == 1; }));
    EXPECT_EQ(game.sink.messages()[0].text, "WELCOME HOME.");
    EXPECT_EQ(game.wait().kind, WaitKind::none);
    game.session.program.rt.life.clear_suspend(kSuspendMusic);
    ASSERT_TRUE(poll_until([&] { return game.wait().kind == WaitKind::any_key; }));
    ASSERT_EQ(game.sink.count(), 2u);
    EXPECT_EQ(game.sink.messages()[1].text, "PRESS ANY KEY");
    EXPECT_TRUE(game.sink.messages()[1].cut_short);
}

// A look reads again only the rows the text screen wrote since the last look; a POKE into
// video memory, which the text screen does not see, has it read every row again. Whichever
// way a row changed, it is told, and told the same however the narration tells.
class NarrationRows : public ::testing::TestWithParam<Telling> {};

TEST_P(NarrationRows, WhatChangedIsToldWhetherTheScreenWroteItOrAPokeDid) {
    NarratedGame game(TextFiles::numbered, GetParam());
    game.start_own([](Runtime& rt) {
        rt.screen.sub_print("FIRST LINE", true);
        rt.keys.func_input(1);
        rt.screen.sub_print("SECOND LINE", true);
        rt.keys.func_input(1);
        // DEF SEG &HB800: the first text page; the word into its tenth row.
        rt.keys.sub_defseg(0xB800, true);
        const std::int64_t columns = rt.screen.write_page().cols;
        const std::string word = "POKED";
        for (std::size_t i = 0; i < word.size(); ++i) {
            rt.keys.sub_poke((9 * columns + static_cast<std::int64_t>(i)) * 2,
                             static_cast<unsigned char>(word[i]));
        }
        rt.keys.func_input(1);
    });
    ASSERT_TRUE(game.wait_after(0));
    EXPECT_EQ(texts_since(game, 0), std::vector<std::string>{"FIRST LINE"});
    std::size_t before = game.sink.count();
    ASSERT_TRUE(game.press(sdlk::space, ' '));
    EXPECT_EQ(texts_since(game, before), std::vector<std::string>{"SECOND LINE"});
    before = game.sink.count();
    ASSERT_TRUE(game.press(sdlk::space, ' '));
    EXPECT_EQ(texts_since(game, before), std::vector<std::string>{"POKED"});
}

INSTANTIATE_TEST_SUITE_P(Telling, NarrationRows,
                         ::testing::Values(Telling::on_the_game_thread, Telling::on_its_own_thread,
                                           Telling::when_asked));

TEST(NarrationReport, TheReportBoxWithItsCaptionLinesAndAnswers) {
    NarratedGame game(TextFiles::numbered);
    game.session.folder.remove("9.TXT");
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(game.press(sdlk::down));
    const std::size_t before = game.sink.count();
    ASSERT_TRUE(game.press(sdlk::enter, 13));
    WaitState state = game.wait();
    EXPECT_EQ(state.kind, WaitKind::report_box);
    EXPECT_EQ(state.report_caption, "Unhandled Error #53");
    EXPECT_EQ(state.report_lines,
              (std::vector<std::string>{"Line:198", "File not found", "Continue?"}));
    EXPECT_EQ(state.report_buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(texts_since(game, before),
              (std::vector<std::string>{"INVENTORY", "OPTIONS", "TEXT BOX", "Unhandled Error #53",
                                        "Line:198", "File not found", "Continue?", "Yes, No"}));

    // Yes: the next report, told alone.
    const std::size_t first = game.sink.count();
    ASSERT_TRUE(game.answer(BoxAnswer::yes));
    state = game.wait();
    EXPECT_EQ(state.report_caption, "Unhandled Error #52");
    const std::vector<Message> second = game.sink.messages();
    ASSERT_EQ(second.size(), first + 5);
    EXPECT_TRUE(second[first].cut_short);
    EXPECT_EQ(texts_since(game, first),
              (std::vector<std::string>{"Unhandled Error #52", "Line:200",
                                        "Bad file name or number", "Continue?", "Yes, No"}));
}

TEST(NarrationReport, TheCriticalErrorBoxWithItsOk) {
    NarratedGame game(TextFiles::numbered);
    game.start_own([](Runtime& rt) { rt.life.error(ErrorNumber::out_of_stack_space); });
    ASSERT_TRUE(poll_until([&] { return game.wait().kind == WaitKind::report_box; }));
    const WaitState state = game.wait();
    EXPECT_EQ(state.report_caption, "Critical Error");
    EXPECT_EQ(state.report_lines, std::vector<std::string>{"Out of stack space"});
    EXPECT_EQ(state.report_buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(texts_since(game, 0),
              (std::vector<std::string>{"Critical Error", "Out of stack space", "OK"}));
    game.session.answer_box(BoxAnswer::ok);
    EXPECT_TRUE(poll_until([&] { return game.session.program.game_ended(); }));
}

// Every character of code page 437 on the screen, eight rows of 32, then a key wait: the
// narration tells their words, the letters as letters and nothing of what only draws.
TEST(NarrationWords, AScreenOfEveryCharacterIsToldInWords) {
    NarratedGame game(TextFiles::numbered);
    game.start_own([](Runtime& rt) {
        img_struct& page = rt.screen.write_page();
        for (int code = 0; code < 256; ++code) {
            const int row = code / 32, column = code % 32;
            page.cells[2 * (row * page.cols + column)].store(static_cast<std::uint8_t>(code));
        }
        rt.keys.func_input(1);
    });
    ASSERT_TRUE(poll_until([&] { return game.wait().kind == WaitKind::any_key; }));
    std::string told;
    for (const Message& message : game.sink.messages()) {
        for (const char c : message.text) {
            const auto byte = static_cast<std::uint8_t>(c);
            EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << "a control byte in " << message.text;
        }
        told += message.text + "\n";
    }
    for (const std::string& row : game.wait().rows) {
        for (const std::string drawing : {"═", "║", "╔", "░", "▒", "▓", "█", "▀"}) {
            EXPECT_EQ(row.find(drawing), std::string::npos) << row;
            EXPECT_EQ(told.find(drawing), std::string::npos) << told;
        }
    }
    for (const std::string words :
         {"☺☻♥♦♣♠•◘○◙♂♀♪♫☼", "!\"#$%&'()*+,-./0123456789:;<=>?",
          "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", "`abcdefghijklmnopqrstuvwxyz{|}~⌂",
          "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ", "áíóúñÑªº¿⌐¬½¼¡«»",
          "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"}) {
        EXPECT_NE(told.find(words), std::string::npos) << words << " not in\n" << told;
    }
    game.session.program.tap(sdlk::space, ' ');
    EXPECT_TRUE(poll_until([&] { return game.session.program.game_ended(); }));
}

// The won game played with the narration and without ends on the same screen, every cell of

// Told on its own thread, the narration stops looking once the game has been quiet a while
// (a game left waiting costs nothing), and the next key wakes it: its move is told.
TEST(NarrationOwnThread, RestsWhileTheGameIsQuietAndWakesAtTheNextKey) {
    NarratedGame game(TextFiles::game, Telling::on_its_own_thread);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(poll_until([&] { return game.narrator.resting(); }));
    const std::size_t told = game.sink.count();
    ASSERT_TRUE(game.press(sdlk::down));
    const std::vector<Message> messages = game.sink.messages();
    ASSERT_EQ(messages.size(), told + 1);
    EXPECT_EQ(messages.back().text, "PLAY GAME, 2 of 3");
    EXPECT_TRUE(messages.back().cut_short);
}
// it, with the same strength.
TEST(NarrationObserves, TheGameIsPlayedTheSameWithAndWithoutIt) {
    std::vector<std::string> screens[2];
    float strength[2] = {0, 0};
    for (const bool narrated : {false, true}) {
        NarratedGame game;
        if (narrated) {
            ASSERT_TRUE(game.start());
            ASSERT_TRUE(game.play(noon_win::kWhole));
        } else {
            game.session.start();
            game.session.play(noon_win::kWhole);
            ASSERT_FALSE(HasFatalFailure());
        }
        ASSERT_TRUE(game.session.wait_for_menu());
        for (int row = 1; row <= 25; ++row) {
            std::string cells = game.session.program.row(row);
            for (int col = 1; col <= 40; ++col)
                cells += static_cast<char>(game.session.program.attr(row, col));
            screens[narrated].push_back(cells);
        }
        strength[narrated] = game.session.state().AS;
    }
    EXPECT_EQ(screens[0], screens[1]);
    EXPECT_EQ(strength[0], strength[1]);
}

}  // namespace
}  // namespace newcomer::testing
