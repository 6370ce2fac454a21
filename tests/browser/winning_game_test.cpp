// SPDX-License-Identifier: GPL-2.0-or-later
// A whole game won in the page with real keys: the walkthrough's screens read from the canvas,
// and the theme taken from the page's Web Audio output, sample for sample the tune the desktop
// renders, after the lead-in silence. The page goes behind another tab while the theme plays
// (the browser then wakes it about once a second) and comes back: nothing is lost. On a phone,
// played by taps alone with the page's audio blocked by the browser, the win goes on to the
// game-over menu all the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/browser/browser_harness.h"
#include "tests/browser/touch_page.h"
#include "tests/support/game_script.h"
#include "tests/support/poll_until.h"
#include "tests/support/theme_tune.h"
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

constexpr int kFrameRate_hz = 22050;
constexpr int kLeadInFrames = 32768 / 4;  // the silence the audio side starts with
constexpr auto kTuneTimeout = std::chrono::milliseconds(120000);

bool silent(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == 0; });
}

// The theme's sound among those the page played: the one as long as the theme.
std::optional<std::size_t> theme_index(const PageAudio& audio) {
    for (std::size_t i = 0; i < audio.sounds.size(); ++i) {
        if (audio.sounds[i].frames == static_cast<int>(kThemeFrames)) return i;
    }
    return std::nullopt;
}

// From the main menu to the game-over menu, the story read first so that the win plays the
// theme; `while_the_tune_plays` as Walkthrough::win takes it.
void win_after_the_story(
    BrowserHarness& page,
    const std::function<::testing::AssertionResult()>& while_the_tune_plays = {}) {
    GameScript game(page);
    Walkthrough walk(game);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(walk.walk_from_the_title_after_the_story());
    std::cout << "[ fights   ] " << walk.fights_fought() << "\n";
    // The player's first key started the page's audio; nothing has played on it yet.
    const PageAudio before = page.audio();
    EXPECT_EQ(before.contexts, 1);
    EXPECT_TRUE(before.sounds.empty()) << before.sounds.size() << " sound(s) played";
    ASSERT_TRUE(walk.win(kTuneTimeout, while_the_tune_plays));
}

TEST(PageWinningGame, PlaysTheDesktopsThemeSampleForSampleThroughAHiddenSpell) {
    BrowserHarness page;
    bool hidden_while_it_ended = false;
    win_after_the_story(page, [&]() -> ::testing::AssertionResult {
        const auto started = page.wait_for_audio([](const PageAudio& audio) {
            if (theme_index(audio)) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << audio.sounds.size() << " sound(s) played";
        });
        if (!started) return started;
        page.hide();
        // Behind another tab until the theme has played to its end.
        const auto ended = page.wait_for_audio(
            [](const PageAudio& audio) {
                if (audio.sounds[*theme_index(audio)].ended_ms)
                    return ::testing::AssertionSuccess();
                return ::testing::AssertionFailure() << "the theme still plays";
            },
            kTuneTimeout);
        hidden_while_it_ended = page.state().hidden;
        page.show();
        return ended;
    });
    if (HasFatalFailure()) return;
    EXPECT_TRUE(hidden_while_it_ended);

    const PageAudio audio = page.audio();
    ASSERT_EQ(audio.contexts, 1);
    const auto theme = theme_index(audio);
    ASSERT_TRUE(theme);
    ASSERT_EQ(*theme, 1u) << "the lead-in silence first, then the theme";
    const PlayedSound& lead_in = audio.sounds[0];
    const PlayedSound& tune = audio.sounds[1];
    for (const PlayedSound& sound : {lead_in, tune}) {
        EXPECT_EQ(sound.frame_rate_hz, kFrameRate_hz);
        EXPECT_EQ(sound.channels, 2);
    }
    EXPECT_EQ(lead_in.frames, kLeadInFrames);
    EXPECT_TRUE(silent(page.samples(0))) << "sound in the lead-in";
    EXPECT_TRUE(page.samples(1) == rendered_theme()) << "the page played other samples";
    // One after the other on the audio clock: the theme started once the lead-in had played. The
    // page adds the times up in its own order, so the sums may differ in their last bits: a
    // microsecond is far less than one sample (23 us).
    constexpr double kRounding_s = 1e-6;
    EXPECT_GE(tune.context_time_s,
              lead_in.context_time_s + kLeadInFrames / double{kFrameRate_hz} - kRounding_s);
    ASSERT_TRUE(tune.ended_ms);
    EXPECT_GE(*tune.ended_ms - tune.started_ms, 0.99 * kThemeFrames * 1000.0 / kFrameRate_hz)
        << "the theme ended before its length had played";
}

// On a phone, by taps alone, with the browser blocking the page's sound: the tune holds the
// game for its length all the same, and a tap meanwhile is no key for the prompt after it.
TEST(PageWinningGame, WonByTapsOnAPhoneThatBlocksTheAudio) {
    PageOptions options = TouchPage::upright();
    options.audio_blocked = true;
    TouchPage page(options);
    win_after_the_story(page, [&]() -> ::testing::AssertionResult {
        if (!poll_until([&] { return page.wait_kind() == 0; }, 20s))
            return ::testing::AssertionFailure() << "the tune does not hold the game";
        const int taps = page.evaluate("window.newcomerTouch.taps").get<int>();
        page.touch_cell(13, 20, 40);
        if (!poll_until(
                [&] { return page.evaluate("window.newcomerTouch.taps").get<int>() > taps; }))
            return ::testing::AssertionFailure() << "the page did not see the tap";
        if (page.wait_kind() != 0)
            return ::testing::AssertionFailure() << "the tune no longer holds the game";
        return ::testing::AssertionSuccess();
    });
    if (HasFatalFailure()) return;
    const PageAudio audio = page.audio();
    EXPECT_EQ(audio.contexts, 1);
    // Nothing was started on the blocked context, to sound all at once when it runs.
    EXPECT_TRUE(audio.sounds.empty()) << audio.sounds.size() << " sound(s) started";
    EXPECT_EQ(page.state().program, "running");
}

}  // namespace
}  // namespace newcomer::testing
