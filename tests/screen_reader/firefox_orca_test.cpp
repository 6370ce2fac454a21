// SPDX-License-Identifier: GPL-2.0-or-later
// Orca at its first-run defaults reads the page in Firefox ESR as it does in Chromium: the load
// says the game and where the player is, the first arrow reaches the game and its move is said
// once with its position, a story page is one announcement in reading order; and the page's own
// speech, which Firefox gives to speech-dispatcher as Orca does, beside Orca.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/screen_reader/orca_page.h"

namespace newcomer::testing {
namespace {

using namespace std::chrono_literals;

const bool kPlaysInFirefox = play_in(Browser::firefox);

class OrcaInFirefox : public OrcaPageCase {};

TEST_F(OrcaInFirefox, TheLoadSaysTheGameAndWhereThePlayerIsAndTheFirstArrowReachesTheGame) {
    OrcaPage& page = this->page();
    EXPECT_TRUE(the_load_names_the_game(page));
    EXPECT_TRUE(plays(page, "main_menu_wrap", {"Down", "Down"}, 3));
}

TEST_F(OrcaInFirefox, AStoryPageIsOneAnnouncementInReadingOrder) {
    EXPECT_TRUE(plays(page(), "story_page", {"Return", "space", "Escape"}));
}

// The page's own speech turned on beside Orca: Firefox says each message with the same speech
// server as Orca, so the player hears it twice, once from each, one after the other. The setting
// is turned off again at the end, as the browser keeps it.
TEST_F(OrcaInFirefox, ThePagesOwnSpeechBesideOrca) {
    OrcaPage& page = this->page();
    ASSERT_TRUE(speak_box(page, true));
    Hearing firefox(page.desktop.voice(), "firefox");
    page.key("Down");
    EXPECT_TRUE(page.orca.says("PLAY GAME, 2 of 3"));
    EXPECT_TRUE(firefox.says("PLAY GAME, 2 of 3"));
    EXPECT_TRUE(page.orca.settles(500ms));
    EXPECT_EQ(times_said(page.orca, "PLAY GAME, 2 of 3"), 1u) << page.orca.transcript();
    EXPECT_EQ(times_said(firefox, "PLAY GAME, 2 of 3"), 1u) << page.orca.transcript();
    EXPECT_TRUE(speak_box(page, false));
}

}  // namespace
}  // namespace newcomer::testing
