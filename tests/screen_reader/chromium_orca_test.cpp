// SPDX-License-Identifier: GPL-2.0-or-later
// Orca at its first-run defaults reads the page in Chromium, and a player who hears it plays:
// from the load, the arrow keys reach the game with no command of Orca's; each screen is said
// once, in reading order, as one announcement (the place and its text before the menu), each
// move of the highlight once with its position; the tab names the game. Keys pressed while Orca
// speaks, arrows at full repeat, the focus lost to another window and back, Orca started after
// the page, and the page's own speech turned on beside Orca. The keys go as a keyboard sends
// them, each once Orca has begun to say what the game waits for.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/screen_reader/orca_page.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

using namespace std::chrono_literals;

const bool kPlaysInChromium = play_in(Browser::chromium);

class OrcaInChromium : public OrcaPageCase {};

TEST_F(OrcaInChromium, TheLoadSaysTheGameAndWhereThePlayerIsAndTheFirstArrowReachesTheGame) {
    OrcaPage& page = this->page();
    EXPECT_TRUE(the_load_names_the_game(page));
    EXPECT_TRUE(plays(page, "main_menu_wrap", {"Down"}, 2));
}

struct KeySequence {
    const char* transcript;
    std::vector<std::string> keys;
    std::size_t looks = 0;   // of the transcript, from the load on; all of them when 0
    const char* query = "";  // after index.html
};

void PrintTo(const KeySequence& sequence, std::ostream* out) {
    *out << sequence.transcript;
}

class OrcaInChromiumPlays : public OrcaInChromium,
                            public ::testing::WithParamInterface<KeySequence> {};

// Each key's answer is said once, whole, in reading order, as the transcript's look.
TEST_P(OrcaInChromiumPlays, EachScreenOnceInReadingOrder) {
    const KeySequence& sequence = GetParam();
    if (*sequence.query != '\0') {
        ASSERT_TRUE(page().load(sequence.query));
    }
    EXPECT_TRUE(plays(page(), sequence.transcript, sequence.keys, sequence.looks));
}

INSTANTIATE_TEST_SUITE_P(Keys, OrcaInChromiumPlays,
                         ::testing::Values(
                             // The title screen's menu round both ways.
                             KeySequence{"main_menu_wrap", {"Down", "Down", "Down", "Up"}},
                             // A story page, the next, and back to the title.
                             KeySequence{"story_page", {"Return", "space", "Escape"}},
                             // The first scene, a choice and a move in the next.
                             KeySequence{"won_game", {"Down", "Return", "Return", "Down"}, 5},
                             // The quit prompt answered No, then Yes, and the closing prompt.
                             KeySequence{
                                 "quit_prompt", {"Down", "Down", "Return", "n", "Escape", "y"}, 7},
                             // The error report of a missing text file.
                             KeySequence{"error_report", {"Down", "Return"}, 0, "?omit=9.TXT"}),
                         [](const ::testing::TestParamInfo<KeySequence>& param) {
                             std::string name = param.param.transcript;
                             std::erase(name, '_');
                             return name;
                         });

TEST_F(OrcaInChromium, TheEndIsSaidAndAKeyPlaysAgain) {
    OrcaPage& page = this->page();
    page.key("Escape");
    ASSERT_TRUE(page.orca.says("QUIT (Y/N)"));
    page.key("y");
    ASSERT_TRUE(page.orca.says("Press any key to continue"));
    page.key("space");
    ASSERT_TRUE(page.orca.says_something_with("The program has ended"));
    ASSERT_TRUE(page.orca.settles(300ms));
    page.key("space");
    EXPECT_TRUE(page.orca.says(announced(looks_of("title").front())));
}

// A key pressed while Orca still says a screen cuts it short, and the game takes it.
TEST_F(OrcaInChromium, KeysWhileOrcaSpeaksCutItShortAndReachTheGame) {
    OrcaPage& page = this->page();
    const std::vector<std::vector<std::string>> looks = looks_of("story_page");
    VoiceServer::Utterance first_page;
    page.key("Return");
    ASSERT_TRUE(page.orca.says(announced(looks[1]), 30s, &first_page));
    page.key("space");
    VoiceServer::Utterance second_page;
    ASSERT_TRUE(page.orca.says(announced(looks[2]), 30s, &second_page));
    page.key("Escape");
    ASSERT_TRUE(page.orca.says(announced(looks[3])));
    const std::vector<VoiceServer::Utterance> all = page.desktop.voice().utterances();
    for (const VoiceServer::Utterance& page_said : {first_page, second_page}) {
        const auto said = std::ranges::find_if(
            all, [&](const VoiceServer::Utterance& u) { return u.id == page_said.id; });
        ASSERT_NE(said, all.end());
        EXPECT_EQ(said->ending, VoiceServer::Ending::cut_short) << said->text;
    }
}

// Down held, the keyboard repeating it at the X server's pace: Orca follows the highlight (the
// game itself lets repeats go that come while it redraws it, as on the desktop), and the last
// highlight it says is the one Enter chooses.
TEST_F(OrcaInChromium, AHeldArrowEndsOnTheHighlightOrcaSaidLast) {
    OrcaPage& page = this->page();
    page.orca.mark();
    const Environment env = page.desktop.environment();
    const auto highlights = [&] {
        return std::ranges::count_if(page.orca.words(),
                                     [](const std::string& s) { return s.ends_with(" of 3"); });
    };
    run_tool({"xdotool", "keydown", "Down"}, env, 10s);
    const bool repeated = poll_until([&] { return highlights() >= 8; }, 30s, 10ms);
    run_tool({"xdotool", "keyup", "Down"}, env, 10s);
    ASSERT_TRUE(repeated) << page.orca.transcript();
    ASSERT_TRUE(page.orca.settles(500ms));
    const std::vector<std::string> said = page.orca.words();
    const auto last = std::ranges::find_if(
        said.rbegin(), said.rend(), [](const std::string& s) { return s.ends_with(" of 3"); });
    ASSERT_NE(last, said.rend()) << page.orca.transcript();
    const std::string chosen = *last;
    const std::vector<std::vector<std::string>> story = looks_of("story_page");
    const std::vector<std::vector<std::string>> game = looks_of("won_game");
    page.key("Return");
    if (chosen == "READ STORY, 1 of 3") {
        EXPECT_TRUE(page.orca.says(announced(story[1])));
    } else if (chosen == "PLAY GAME, 2 of 3") {
        EXPECT_TRUE(page.orca.says(announced(game[2])));
    } else {
        EXPECT_EQ(chosen, "QUIT, 3 of 3");
        EXPECT_TRUE(page.orca.says("QUIT (Y/N)"));
    }
}

// Another window takes the focus and gives it back: Orca is still in its focus mode in the
// page, and the arrows still reach the game.
TEST_F(OrcaInChromium, TheFocusLostToAnotherWindowAndRegained) {
    OrcaPage& page = this->page();
    ProcessOptions other;
    other.argv = {"xlogo", "-title", "Elsewhere"};
    other.set_env = page.desktop.environment();
    ChildProcess elsewhere(other);
    ASSERT_TRUE(page.desktop.focus_window("Elsewhere"));
    page.orca.mark();
    ASSERT_TRUE(page.desktop.focus_window(page.browser->window_name()));
    ASSERT_TRUE(page.orca.settles(500ms));
    EXPECT_TRUE(plays(page, "main_menu_wrap", {"Down"}, 2)) << page.orca.transcript();
}

// Orca started once the page has loaded (and a key played without it): the arrows reach the
// game, and Orca, finding the game's listbox focused, says each move with its place. (Orca says
// where the player is as it starts when it finds the focus at once; on a busy machine it may
// find it only at the first key.)
//
// Chromium here now and then ends (its crash reporter starts) as one Orca goes and another comes,
// on a busy machine: 1 run in about 8 with four of these programs on two cores. That is the
// browser's, and a player starts it again; the case then plays again with a fresh browser, once.
TEST_F(OrcaInChromium, OrcaStartedAfterThePage) {
    OrcaPage& page = this->page();
    for (int tries = 1;; ++tries) {
        page.desktop.stop_orca();
        page.desktop.key("Down");
        page.orca.mark();
        page.desktop.start_orca();
        ASSERT_TRUE(page.orca.settles(500ms));
        if (page.browser->runs()) break;
        ASSERT_LT(tries, 2) << "Chromium ended twice as Orca was started again:\n"
                            << page.browser->log();
        std::cerr << "Chromium ended as Orca was started again; once more with a fresh one\n";
        ASSERT_TRUE(page.load());
    }
    page.key("Down");
    ASSERT_TRUE(page.orca.says("QUIT, 3 of 3"));
    ASSERT_TRUE(page.orca.settles(300ms));
    EXPECT_EQ(times_said(page.orca, "QUIT, 3 of 3"), 1u) << page.orca.transcript();
    page.key("Up");
    EXPECT_TRUE(page.orca.says("PLAY GAME, 2 of 3"));
}

// The page's own speech turned on beside Orca: the checkbox is Orca's to read, Space there is
// the checkbox's, the game's keys still reach the game from the listbox. Debian's Chromium has
// no voice for pages (it speaks through speech-dispatcher only when started with
// --enable-speech-dispatcher), so the player hears Orca alone, each message once. The setting is
// turned off again at the end, as the browser keeps it.
TEST_F(OrcaInChromium, ThePagesOwnSpeechBesideOrca) {
    OrcaPage& page = this->page();
    ASSERT_TRUE(speak_box(page, true));
    page.key("Down");
    EXPECT_TRUE(page.orca.says("PLAY GAME, 2 of 3"));
    EXPECT_TRUE(page.orca.settles(500ms));
    EXPECT_EQ(times_said(page.orca, "PLAY GAME, 2 of 3"), 1u) << page.orca.transcript();
    EXPECT_EQ(page.desktop.voice().clients(), std::vector<std::string>{"Orca"})
        << "the browser has a voice of its own:\n"
        << page.orca.transcript();
    EXPECT_TRUE(speak_box(page, false));
}

}  // namespace
}  // namespace newcomer::testing
