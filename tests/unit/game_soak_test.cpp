// SPDX-License-Identifier: GPL-2.0-or-later
// Whole sessions on the program without a window: a scripted run through everything the two
// threads share (the story, a win held by the theme tune, a restart, a loss), which the
// ThreadSanitizer build runs too, and a thousand games in a row with the stack and the resident
// memory flat.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/fast_sound.h"
#include "tests/support/game_session.h"
#include "tests/support/key_script.h"
#include "tests/support/noon_win.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

using Options = std::vector<std::string>;

const Options kHallwayOptions = {"GO NORTH", "GO SOUTH", "CRY"};
const Options kGameOverOptions = {"PLAY AGAIN", "QUIT"};
const Options kSecondOpponentOptions = {"GO NORTH", "GO SOUTH", "FIGHT"};

using noon_win::kBackToTheSecondOpponent;
using noon_win::kOut;
using noon_win::kToTheJewel;

bool theme_holds(const GameSession& game) {
    return (game.program.rt.life.suspended() & kSuspendMusic) != 0;
}

// The tune holds the game until it has played, however long it takes: it plays fast.
TEST(GameSoak, StoryWinWithTheThemeRestartAndLoss) {
    sounds_play_fast();
    GameSession game;
    game.start();
    game.pick(1);  // " READ STORY ": loads the theme
    ASSERT_TRUE(poll_until([&] { return game.program.text_at(4, 3, 7) == "STORY 1"; }));
    game.program.tap(sdlk::escape, 27);

    game.play(kToTheJewel);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game.wait_for_menu());
    ASSERT_EQ(game.options(), Options{"GO NORTH"}) << "not in the jewel room";
    game.play(kBackToTheSecondOpponent);
    ASSERT_TRUE(game.wait_for_menu());
    ASSERT_EQ(game.options(), kSecondOpponentOptions);

    // The last page of the win: the tune holds the game while the event side plays it.
    game.play(kOut);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(poll_until([&] { return game.text_line(1) == "LINE 242"; }));
    ASSERT_TRUE(poll_until([&] { return theme_holds(game); }));
    ASSERT_TRUE(poll_until([&] { return !theme_holds(game); }, std::chrono::minutes(2)));
    game.any_key();
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.options(), kGameOverOptions);
    EXPECT_EQ(game.text_line(1), "LINE 242");

    game.pick(1);  // " PLAY AGAIN "
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.options(), kHallwayOptions);
    EXPECT_EQ(game.strength(), "STRENGTH: 12");
    game.pick(3);  // " CRY "
    ASSERT_TRUE(game.wait_for_menu());
    EXPECT_EQ(game.options(), kGameOverOptions);
    EXPECT_EQ(game.place(), "GLASS DOORS");
    EXPECT_TRUE(game.program.stop());
}

std::size_t resident_kb() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size_pages = 0, resident_pages = 0;
    statm >> size_pages >> resident_pages;
    return resident_pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) / 1024;
}

// Whether the build keeps freed memory back or adds shadow memory, so that its resident size
// says nothing about the program's own.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// A thousand games lost (" CRY ") and started again (" PLAY AGAIN "): every game-over menu
// waits at the same depth of the stack, and the resident memory stops growing once the first
// games have warmed the allocator.
TEST(GameSoak, ThousandGamesKeepTheStackAndTheMemoryFlat) {
    constexpr int kGames = 1000;
    constexpr std::size_t kGrowthBoundKb = 4096;
    GameSession game;
    game.start();
    game.pick(2);  // " PLAY GAME "
    std::vector<std::uintptr_t> depths;
    std::size_t rss_at_100 = 0;
    for (int played = 1; played <= kGames; ++played) {
        game.pick(3);
        ASSERT_TRUE(game.wait_for_menu());
        ASSERT_EQ(game.options(), kGameOverOptions) << "game " << played;
        depths.push_back(game.stack_markers().back());
        game.pick(1);
        ASSERT_TRUE(game.wait_for_menu());
        ASSERT_EQ(game.options(), kHallwayOptions) << "game " << played;
        if (played == 100) rss_at_100 = resident_kb();
    }
    const std::size_t rss_at_end = resident_kb();
    RecordProperty("rss_kb_game_100", std::to_string(rss_at_100));
    RecordProperty("rss_kb_game_1000", std::to_string(rss_at_end));

    EXPECT_TRUE(std::ranges::all_of(depths, [&](auto depth) { return depth == depths.front(); }))
        << "the game-over menu moved on the stack";
    if (!kSanitized) {
        EXPECT_LT(rss_at_end, rss_at_100 + kGrowthBoundKb)
            << "resident memory grew from " << rss_at_100 << " kB after 100 games to " << rss_at_end
            << " kB after " << kGames;
    }
}

}  // namespace
}  // namespace newcomer::testing
