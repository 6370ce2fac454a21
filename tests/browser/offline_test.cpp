// SPDX-License-Identifier: GPL-2.0-or-later
// The site kept by its service worker: after one visit the game starts and plays with the
// server gone; a first visit cut short keeps nothing; a kept site the browser has cleared
// leaves the page to the network; and a second build put on the server while a game of the
// first runs: the open game goes on with the first, a start beside it runs one build whole, and
// once no game of the first runs the next start runs the second whole (its program and its text
// files), from the second's cache alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/browser/touch_page.h"
#include "tests/support/child_process.h"
#include "tests/support/game_script.h"
#include "tests/support/poll_until.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

// Waits until the page's service worker has the site kept (the next start needs no network).
::testing::AssertionResult kept_for_offline(TouchPage& page) {
    std::string state;
    if (poll_until(
            [&] {
                state = page.evaluate("window.newcomerOffline.state").get<std::string>();
                return state == "ready";
            },
            60s))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the site is not kept: " << state;
}

// The build that serves the page (its service worker's), once the page knows it.
std::string serving_build(TouchPage& page) {
    std::string build;
    poll_until(
        [&] {
            const auto value = page.evaluate("window.newcomerOffline.build");
            build = value.is_string() ? value.get<std::string>() : "";
            return !build.empty();
        },
        20s);
    return build;
}

::testing::AssertionResult running(const PageState& s) {
    if (s.program == "running") return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the program is " << s.program;
}

// The text the page's screen rows hold.
std::string screen_text(TouchPage& page) {
    return page.evaluate("document.getElementById('rows').textContent").get<std::string>();
}

TEST(PageOffline, StartsAndPlaysWithTheServerGoneAfterOneVisit) {
    TouchPage page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(kept_for_offline(page));
    page.stop_server();

    PageOptions options = TouchPage::upright();
    options.offline = true;
    page.open_page(options);
    EXPECT_TRUE(page.wait_for_page(running, 30s)) << page.driver().log();
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    EXPECT_FALSE(serving_build(page).empty()) << "the network served the page";
    EXPECT_TRUE(game.choose(" PLAY GAME ", place(" HALLWAY ")));
}

// A first visit whose network drops one file of the site: the game plays, and nothing of the
// site is kept (no cache half filled); the next visit keeps it whole. Should the browser then
// clear what was kept, the page starts from the network as before.
TEST(PageOffline, KeepsNothingOfAVisitCutShortAndStartsWhenTheKeptSiteIsCleared) {
    PageOptions options = TouchPage::upright();
    options.failing = {{"/newcomer-512.png", "drop"}};
    TouchPage page(options);
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    std::string state;
    ASSERT_TRUE(poll_until(
        [&] {
            state = page.evaluate("window.newcomerOffline.state").get<std::string>();
            return state != "registering" && state != "unsupported";
        },
        60s));
    EXPECT_EQ(state, "failed");
    EXPECT_EQ(page.evaluate("caches.keys().then((names) => names.length)").get<int>(), 0);

    page.fail({});
    options.failing.clear();
    page.open_page(options);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(kept_for_offline(page));
    EXPECT_EQ(page.evaluate("caches.keys().then((names) => names.length)").get<int>(), 1);

    page.evaluate("caches.keys().then((names) => Promise.all(names.map((n) => caches.delete(n))))");
    page.open_page(options);
    EXPECT_TRUE(page.wait_for_page(running, 30s));
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    EXPECT_TRUE(game.choose(" PLAY GAME ", place(" HALLWAY ")));
}

// The site's files but sw.js, as the build lists them for its service worker.
std::string site_files(const fs::path& site) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(site)) {
        const std::string name = entry.path().filename().string();
        if (name != "sw.js") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ";") + name;
    return list;
}

// Writes the site's service worker for what the folder now holds: a new build.
void make_build(const fs::path& site) {
    ProcessOptions options;
    options.argv = {NEWCOMER_CMAKE,
                    "-DSITE=" + site.string(),
                    "-DTEMPLATE=" NEWCOMER_SERVICE_WORKER_TEMPLATE,
                    "-DFILES=" + site_files(site),
                    "-P",
                    NEWCOMER_SERVICE_WORKER_SCRIPT};
    ChildProcess cmake(options);
    const auto status = cmake.wait_for_exit(60s);
    ASSERT_TRUE(status && status->success()) << "the second build was not made";
}

TEST(PageOffline, ANewBuildLeavesTheOpenGameAloneAndRunsWholeAtTheNextStart) {
    TempFolder folder;
    const fs::path site = copy_of_site(folder);
    const std::string old_words = "A LONG, DIM HALLWAY.";
    const std::string new_words = "A LONG, NEW HALLWAY.";
    PageOptions options = TouchPage::upright();
    options.site = site.string();
    TouchPage page(options);
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(kept_for_offline(page));
    // The game started again, now from the kept site: a game the first build serves.
    page.open_page(options);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    const std::string first_build = serving_build(page);
    ASSERT_FALSE(first_build.empty()) << "the network served the page";

    // The second build on the server: other scene words, a new service worker.
    std::string scenes = read_file((site / "9.TXT").string());
    const std::size_t at = scenes.find(old_words);
    ASSERT_NE(at, std::string::npos);
    scenes.replace(at, old_words.size(), new_words);
    folder.write("9.TXT", scenes);
    make_build(site);
    if (HasFatalFailure()) return;

    // The open game learns of it and fetches it whole, and plays on with the first build; the
    // second waits, as the first serves a game.
    page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update())");
    ASSERT_TRUE(poll_until(
        [&] {
            return page
                .evaluate(
                    "navigator.serviceWorker.getRegistration().then((r) => "
                    "Boolean(r && r.waiting))")
                .get<bool>();
        },
        60s))
        << "the second build was not fetched";
    ASSERT_TRUE(game.choose(" PLAY GAME ", place(" HALLWAY ")));
    EXPECT_NE(screen_text(page).find(old_words), std::string::npos) << screen_text(page);

    // A start beside the open game runs one build whole: the second if it could take over from
    // the first, else the first, its words with it.
    options.keep = true;
    page.open_page(options);
    ASSERT_TRUE(page.wait_for_page(running, 30s));
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    const std::string beside = serving_build(page);
    ASSERT_FALSE(beside.empty());
    ASSERT_TRUE(game.choose(" PLAY GAME ", place(" HALLWAY ")));
    EXPECT_NE(screen_text(page).find(beside == first_build ? old_words : new_words),
              std::string::npos)
        << "build " << beside << " with the other's words: " << screen_text(page);

    // The first tab's game goes on, on the first build's words.
    page.use(0);
    EXPECT_TRUE(game.choose(" CRY ", menu({" PLAY AGAIN ", " QUIT "})));
    EXPECT_EQ(page.state().program, "running");

    // Once no game of the first build runs, the next start runs the second, whole, from its own
    // cache alone.
    options.keep = false;
    page.open_page(options);
    ASSERT_TRUE(page.wait_for_page(running, 30s));
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    const std::string second_build = serving_build(page);
    EXPECT_NE(second_build, first_build) << "the first build runs\n" << page.driver().log();
    EXPECT_EQ(page.evaluate("caches.keys().then((names) => names.join(' '))").get<std::string>(),
              "newcomer-" + second_build);
    ASSERT_TRUE(game.choose(" PLAY GAME ", place(" HALLWAY ")));
    EXPECT_NE(screen_text(page).find(new_words), std::string::npos) << screen_text(page);
}

}  // namespace
}  // namespace newcomer::testing
