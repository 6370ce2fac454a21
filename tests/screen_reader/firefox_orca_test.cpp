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

// One desktop, one Orca and one Firefox for all the cases of the program.
class FirefoxWithOrca : public ::testing::Environment {
  public:
    void SetUp() override { page = std::make_unique<OrcaPage>(Browser::firefox); }
    void TearDown() override { page.reset(); }
    std::unique_ptr<OrcaPage> page;
};
FirefoxWithOrca* const kFirefox =
    static_cast<FirefoxWithOrca*>(::testing::AddGlobalTestEnvironment(new FirefoxWithOrca));

class OrcaInFirefox : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kFirefox->page) << "the desktop, Orca or Firefox did not start";
        ASSERT_TRUE(kFirefox->page->load());
    }
    OrcaPage& page() { return *kFirefox->page; }
};

TEST_F(OrcaInFirefox, TheLoadSaysTheGameAndWhereThePlayerIsAndTheFirstArrowReachesTheGame) {
    OrcaPage& page = this->page();
    EXPECT_TRUE(heard_only_the_game_at_the_load(page));
    EXPECT_NE(page.desktop.focused_window_name().find("NEWCOMER"), std::string::npos)
        << page.desktop.focused_window_name();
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
    page.key("Tab");
    ASSERT_TRUE(page.orca.says_something_with("Speak"));
    ASSERT_TRUE(page.orca.settles(300ms));
    page.key("space");
    ASSERT_TRUE(page.orca.says_something_with("checked"));
    ASSERT_TRUE(page.orca.settles(300ms));
    page.key("shift+Tab");
    ASSERT_TRUE(page.orca.settles(500ms));
    Hearing firefox(page.desktop.voice(), "firefox");
    page.key("Down");
    EXPECT_TRUE(page.orca.says("PLAY GAME, 2 of 3"));
    EXPECT_TRUE(firefox.says("PLAY GAME, 2 of 3"));
    EXPECT_TRUE(page.orca.settles(500ms));
    EXPECT_EQ(times_said(page.orca, "PLAY GAME, 2 of 3"), 1u) << page.orca.transcript();
    EXPECT_EQ(times_said(firefox, "PLAY GAME, 2 of 3"), 1u) << page.orca.transcript();
    page.key("Tab");
    ASSERT_TRUE(page.orca.says_something_with("Speak"));
    page.key("space");
    ASSERT_TRUE(page.orca.says_something_with("not checked"));
    page.key("shift+Tab");
    ASSERT_TRUE(page.orca.settles(500ms));
}

}  // namespace
}  // namespace newcomer::testing
