// SPDX-License-Identifier: GPL-2.0-or-later
// Keys in the page beyond the menus': keys the game does not use change nothing, Pause holds
// the game until the next key (which the game does not get), Break ends the program (and its
// menu leaves the page's listbox), and
// Alt+Enter takes the page to the browser's full screen and back while the game goes on.

#include <gtest/gtest.h>

#include <string>

#include "tests/browser/browser_harness.h"
#include "tests/support/game_script.h"

namespace newcomer::testing {
namespace {

// Waits until the canvas has settled and shows the title screen with option `highlighted`.
::testing::AssertionResult settles_on_title(BrowserHarness& page, int highlighted) {
    const auto picture = page.settled_window_picture();
    if (!picture) return ::testing::AssertionFailure() << "the canvas did not settle";
    const auto screen = page.decode(*picture);
    if (!screen) return ::testing::AssertionFailure() << "the canvas shows no text screen";
    return shows_map(title_screen(kLightGrey, highlighted))(*screen);
}

TEST(PageKeys, KeysTheGameDoesNotUseChangeNothing) {
    BrowserHarness page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    // Each key once the menu waits (its picture settled), or a key lost before it would pass.
    ASSERT_TRUE(settles_on_title(page, 1));
    for (const char* key : {"q", "Home", "End", "Insert", "Tab", "BackSpace", "F2", "F24", "y"}) {
        SCOPED_TRACE(key);
        page.key(key);
        ASSERT_TRUE(settles_on_title(page, 1));
    }
    EXPECT_TRUE(page.key_until("Down", shows_map(title_screen(kLightGrey, 2))));
    EXPECT_EQ(page.state().program, "running");
}

TEST(PageKeys, PauseHoldsTheGameUntilTheNextKeyWhichItDoesNotGet) {
    BrowserHarness page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(settles_on_title(page, 1));
    // Pause shows nothing; the key after it (the page keeps the order of keys) resumes the game
    // and moves nothing.
    page.key("Pause");
    ASSERT_TRUE(settles_on_title(page, 1));
    page.key("Down");
    ASSERT_TRUE(settles_on_title(page, 1));
    EXPECT_TRUE(page.key_until("Down", shows_map(title_screen(kLightGrey, 2))));
}

TEST(PageKeys, BreakEndsTheProgram) {
    BrowserHarness page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(page.key_until_exit("ctrl+Pause"));
    const auto status = page.wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success()) << status->describe();
    // The menu that waited when the program ended is gone from the page's listbox.
    const AxNode tree = page.accessibility_tree();
    const AxNode* menu = tree.find("listbox", "Options");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->find("option"), nullptr);
}

TEST(PageKeys, AltEnterGoesToTheBrowsersFullScreenAndBack) {
    BrowserHarness page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(settles_on_title(page, 1));
    for (const bool full_screen : {true, false}) {
        SCOPED_TRACE(full_screen ? "to full screen" : "back");
        page.key("alt+Return");
        EXPECT_TRUE(page.wait_for_page([&](const PageState& s) {
            if (s.full_screen == full_screen) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "full screen: " << s.full_screen;
        }));
        EXPECT_TRUE(settles_on_title(page, 1));
    }
    EXPECT_TRUE(page.key_until("Down", shows_map(title_screen(kLightGrey, 2))));
}

}  // namespace
}  // namespace newcomer::testing
