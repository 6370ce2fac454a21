// SPDX-License-Identifier: GPL-2.0-or-later
// The page's sound calls (frontends/browser/sdl_layer_fixes.js) on the browser's Web Audio,
// without the program (layer_fixes_rig.js): a sound plays as many times as its repeat count
// says, or until halted for -1, cut at its time limit; and it ends after its length however
// the page's audio context fares (running, blocked from the start, or suspended by the page
// while idle and then refused or left unanswered when the sound asks it to resume), since the
// game waits for its tune to end.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/browser/browser_driver.h"

namespace newcomer::testing {
namespace {

struct Sound {
    int ms = 0;     // the sound's own length
    int loops = 0;  // the repeat count given to the mixer: -1 until halted
    int ticks = -1;
    // How long it sounds; none when it plays until halted.
    std::optional<int> lasts_ms;
};

struct SoundCase {
    const char* name;
    const char* context;  // layer_fixes_rig.js's contextKinds
    std::vector<Sound> sounds;
    int until = 0;  // the sound whose end is awaited
};

// The end seen by polling every 5 ms may come a little before the sound's length on the page's
// clock: the audio is rendered slightly ahead of time.
constexpr double kEarlyEnd_ms = 50;

const SoundCase kCases[] = {
    {"once", "running", {{100, 0, -1, 100}}},
    {"one repeat plays it twice", "running", {{100, 1, -1, 200}}},
    {"two repeats play it three times", "running", {{100, 2, -1, 300}}},
    {"until halted outlasts four plays",
     "running",
     {{100, -1, -1, std::nullopt}, {100, 3, -1, 400}},
     1},
    {"the time limit cuts the repeats", "running", {{100, -1, 250, 250}}},
    {"blocked audio gives silence of every repeat", "blocked", {{100, 2, -1, 300}}},
    {"blocked audio gives silence until halted",
     "blocked",
     {{100, -1, -1, std::nullopt}, {100, 3, -1, 400}},
     1},
    {"ends after its length when the resume is refused", "refusedAfterIdle", {{300, 0, -1, 300}}},
    {"ends after its length when the resume is never answered",
     "unansweredAfterIdle",
     {{300, 0, -1, 300}}},
    // The context runs 200 ms after the sound starts: the sound is heard to its end.
    {"plays to its end when the context runs late", "resumedLateAfterIdle", {{1000, 0, -1, 1200}}},
};

// Plays the case's sounds in a fresh page and checks how long each lasted.
::testing::AssertionResult lasts_as_it_should(BrowserDriver& driver, const SoundCase& c) {
    driver.call(
        {{"cmd", "script_page"}, {"scripts", {NEWCOMER_LAYER_FIXES_RIG, NEWCOMER_LAYER_FIXES}}});
    const std::string context = c.context;
    const std::string state =
        driver.call({{"cmd", "evaluate"}, {"expression", "layerRig.setUp('" + context + "')"}});
    if (state != (context == "running" ? "running" : "suspended"))
        return ::testing::AssertionFailure() << "the rig's context is " << state;

    nlohmann::json sounds = nlohmann::json::array();
    for (const Sound& s : c.sounds)
        sounds.push_back({{"ms", s.ms}, {"loops", s.loops}, {"ticks", s.ticks}});
    const nlohmann::json run = {{"sounds", sounds}, {"until", c.until}};
    const nlohmann::json result =
        driver.call({{"cmd", "evaluate"}, {"expression", "layerRig.run(" + run.dump() + ")"}});
    if (result.size() != c.sounds.size())
        return ::testing::AssertionFailure() << "the rig gave " << result.dump();

    for (std::size_t i = 0; i < c.sounds.size(); ++i) {
        const Sound& sound = c.sounds[i];
        const nlohmann::json& seen = result[i];
        if (!sound.lasts_ms) {
            if (!seen.at("playing").get<bool>())
                return ::testing::AssertionFailure()
                       << "sound " << i
                       << ", played until halted, had ended when the other did: " << result.dump();
            continue;
        }
        if (!seen.at("endedMs").is_number())
            return ::testing::AssertionFailure()
                   << "sound " << i << " still played 20 s later: " << result.dump();
        if (seen.at("endedMs").get<double>() < *sound.lasts_ms - kEarlyEnd_ms)
            return ::testing::AssertionFailure() << "sound " << i << " ended before it had sounded "
                                                 << *sound.lasts_ms << " ms: " << result.dump();
    }
    return ::testing::AssertionSuccess();
}

// The cases in one browser, a fresh page each.
TEST(PageSound, LastsAsLongAsItsRepeatsAndLimitSay) {
    BrowserDriver& driver = BrowserDriver::shared();
    driver.begin_test();
    for (const SoundCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(lasts_as_it_should(driver, c)) << driver.log();
    }
    driver.end_test();
}

}  // namespace
}  // namespace newcomer::testing
