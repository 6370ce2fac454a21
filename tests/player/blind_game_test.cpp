// SPDX-License-Identifier: GPL-2.0-or-later
// A whole game won by ear: the program speaks (--speak) to a stand-in speech server, and the test
// plays from what it hears alone, never looking at the window. It finds the highlight in
// "LABEL, k of m", moves it until the option it wants is said, presses Enter, and passes a
// prompt when one is said; it fights while the menu offers FIGHT, reading the strength from
// what is said. The way is the one a seeing player takes (tests/support/walkthrough.h), with the
// glass case cut often enough that no fight can be lost: the fights follow the clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/player_harness.h"
#include "tests/support/poll_until.h"
#include "tests/support/speech_server.h"
#include "tests/support/spoken_asks.h"

namespace newcomer::testing {
namespace {

// Strength 12, 2 more for each cut and 3 for the sword: 85, far more than the three fights take
// (a blow costs at most 5; a run of 14 exchanges cost 42).
constexpr int kCuts = 35;
// More exchanges than any fight takes; a bound, so that a fault cannot fight on for ever.
constexpr int kMaxExchanges = 200;
constexpr auto kHearing = std::chrono::seconds(30);

class BlindPlayer {
  public:
    BlindPlayer(PlayerHarness& h, const SpeechServer& server) : h_(h), server_(server) {}

    // Waits until the game says it waits: something new has been said, and the last thing said
    // is a highlight or a prompt (spoken_asks.h).
    ::testing::AssertionResult wait_for_the_game() {
        poll_until(
            [&] {
                said_ = server_.said();
                return said_.size() > heard_ &&
                       (highlight(said_.back().text) || prompt(said_.back().text));
            },
            kHearing, Player::kPollInterval);
        if (said_.size() <= heard_ ||
            !(highlight(said_.back().text) || prompt(said_.back().text))) {
            return ::testing::AssertionFailure() << "the game did not say it waits\n" << recent();
        }
        for (std::size_t i = heard_; i < said_.size(); ++i)
            take_in(said_[i].text);
        heard_ = said_.size();
        return ::testing::AssertionSuccess();
    }

    // Moves the highlight to `label` and chooses it.
    ::testing::AssertionResult choose(const std::string& label) {
        const auto wanted = std::find(options_.begin(), options_.end(), label);
        if (!highlighted_ || wanted == options_.end()) {
            return ::testing::AssertionFailure()
                   << "no menu offers " << label << " (" << joined(options_) << ")\n"
                   << recent();
        }
        const int target = static_cast<int>(wanted - options_.begin()) + 1;
        for (int moves = 0; *highlighted_ != target; ++moves) {
            if (moves > static_cast<int>(options_.size()))
                return ::testing::AssertionFailure() << "the highlight never came to " << label;
            if (auto moved = press("Down"); !moved) return moved;
        }
        ++choices_;
        return press("Return");
    }

    // Passes a prompt.
    ::testing::AssertionResult any_key() {
        if (!prompt(said_.back().text))
            return ::testing::AssertionFailure() << "no prompt waits\n" << recent();
        return press("space");
    }

    ::testing::AssertionResult walk(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) {
            if (auto chosen = choose(label); !chosen) return chosen;
        }
        return ::testing::AssertionSuccess();
    }

    // FIGHT and the prompt after each blow, while the menu offers FIGHT.
    ::testing::AssertionResult fight() {
        for (int round = 0; round < kMaxExchanges; ++round) {
            if (std::find(options_.begin(), options_.end(), "FIGHT") == options_.end())
                return ::testing::AssertionSuccess();
            ++exchanges_;
            if (auto fought = choose("FIGHT"); !fought) return fought;
            if (offers("PLAY AGAIN"))
                return ::testing::AssertionFailure()
                       << "a blow lost the game at strength " << strength_;
            if (auto passed = any_key(); !passed) return passed;
        }
        return ::testing::AssertionFailure() << "the opponent still stands";
    }

    bool offers(const std::string& label) const {
        return highlighted_ && std::find(options_.begin(), options_.end(), label) != options_.end();
    }
    bool said(const std::string& text) const {
        for (const Message& message : said_) {
            if (message.text.find(text) != std::string::npos) return true;
        }
        return false;
    }
    int strength() const { return strength_; }
    int exchanges() const { return exchanges_; }
    int choices() const { return choices_; }

    // Presses `key` and waits until the game says it waits again.
    ::testing::AssertionResult press(const std::string& key) {
        const auto pressed = std::chrono::steady_clock::now();
        const std::size_t before = heard_;
        h_.key(key);
        auto waited = wait_for_the_game();
        // How long the first word after the key took to reach the speech server.
        const auto at = server_.said_at();
        if (waited && at.size() > before)
            delays_ms_.push_back(
                std::chrono::duration<double, std::milli>(at[before] - pressed).count());
        return waited;
    }

    // The delays from each key to the first word after it, sorted.
    std::vector<double> delays_ms() const {
        std::vector<double> sorted = delays_ms_;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

  private:
    static bool highlight(const std::string& text) { return highlight_of(text).has_value(); }
    static bool prompt(const std::string& text) { return is_prompt(text); }

    // What a message says of the menu and the strength.
    void take_in(const std::string& text) {
        if (const auto at = highlight_of(text)) {
            highlighted_ = at->first;
            if (static_cast<int>(options_.size()) != at->second) options_.clear();
            return;
        }
        if (prompt(text)) {
            highlighted_.reset();
            return;
        }
        // The menu's frame: "OPTIONS: GO NORTH, GO SOUTH, CRY" (the title screen's "MAIN MENU").
        for (const std::string title : {"OPTIONS: ", "MAIN MENU: "}) {
            if (text.starts_with(title)) options_ = split(text.substr(title.size()));
        }
        const auto at = text.find("STRENGTH: ");
        if (at != std::string::npos) {
            const std::string digits = text.substr(at + 10);
            std::from_chars(digits.data(), digits.data() + digits.size(), strength_);
        }
    }

    static std::vector<std::string> split(const std::string& list) {
        std::vector<std::string> items;
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = list.find(", ", start);
            items.push_back(list.substr(start, comma - start));
            if (comma == std::string::npos) return items;
            start = comma + 2;
        }
    }
    static std::string joined(const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items)
            text += (text.empty() ? "" : ", ") + item;
        return text;
    }
    // The last things said, for a failure's message.
    std::string recent() const {
        std::ostringstream out;
        const std::size_t from = said_.size() > 12 ? said_.size() - 12 : 0;
        for (std::size_t i = from; i < said_.size(); ++i)
            out << (said_[i].cut_short ? "! " : "  ") << said_[i].text << "\n";
        return out.str();
    }

    PlayerHarness& h_;
    const SpeechServer& server_;
    std::vector<Message> said_;
    std::size_t heard_ = 0;
    std::vector<std::string> options_;
    std::optional<int> highlighted_;
    int strength_ = 0;
    int exchanges_ = 0;
    int choices_ = 0;
    std::vector<double> delays_ms_;
};

TEST(BlindGame, WonFromWhatTheProgramSaysAlone) {
    SpeechServer server;
    ProgramOptions options;
    options.args = {"--speak"};
    options.speech_address = server.address();
    PlayerHarness h(options);
    ASSERT_TRUE(h.wait_for_window());
    BlindPlayer blind(h, server);
    ASSERT_TRUE(blind.wait_for_the_game());
    ASSERT_TRUE(blind.choose("PLAY GAME"));
    ASSERT_TRUE(blind.said("HALLWAY"));

    // The shield, and strength: the glass case cut again and again.
    ASSERT_TRUE(blind.walk({"GO NORTH", "GO WEST", "GO WEST", "CUT CASE"}));
    for (int cut = 2; cut <= kCuts; ++cut)
        ASSERT_TRUE(blind.walk({"GO EAST", "OPEN CASE", "CUT CASE"}));
    ASSERT_TRUE(blind.walk({"GO EAST", "GO EAST"}));
    // The sword.
    ASSERT_TRUE(blind.walk({"GO EAST", "GO EAST", "GO NORTH", "GET WHITE ONE"}));
    ASSERT_TRUE(blind.any_key());
    ASSERT_TRUE(blind.walk({"GO SOUTH", "GO WEST", "GO WEST"}));
    EXPECT_EQ(blind.strength(), 12 + 2 * kCuts + 3);
    // The two opponents.
    ASSERT_TRUE(blind.walk({"GO NORTH", "GO NORTH", "GO WEST", "GO WEST", "GO NORTH"}));
    ASSERT_TRUE(blind.fight());
    ASSERT_TRUE(blind.walk({"GO NORTH", "GO EAST", "GO EAST", "GO NORTH"}));
    ASSERT_TRUE(blind.fight());
    // The key, in the store room.
    ASSERT_TRUE(blind.walk({"GO NORTH", "GO EAST"}));
    ASSERT_TRUE(blind.any_key());
    ASSERT_TRUE(blind.walk({"GET ONE", "GO WEST"}));
    // The jewel, behind the locked door of the east wing, and back to the intersection.
    ASSERT_TRUE(blind.walk({"GO SOUTH",  "GO SOUTH", "GO WEST",   "GO WEST",  "GO SOUTH",
                            "GO SOUTH",  "GO EAST",  "GO EAST",   "GO SOUTH", "GO SOUTH",
                            "GO EAST",   "GO EAST",  "GO NORTH",  "GO NORTH", "GO EAST",
                            "OPEN DOOR", "GO SOUTH", "GET JEWEL", "GO NORTH", "GO NORTH",
                            "GO NORTH",  "GO SOUTH", "GO SOUTH",  "GO WEST",  "GO WEST"}));
    // The second opponent risen again, while the jewel is held.
    ASSERT_TRUE(blind.walk({"GO NORTH", "GO NORTH", "GO WEST", "GO WEST", "GO NORTH", "GO NORTH",
                            "GO EAST", "GO EAST", "GO NORTH"}));
    ASSERT_TRUE(blind.fight());
    // Out by the north door, to the end.
    ASSERT_TRUE(blind.walk({"GO NORTH", "GO WEST", "GO NORTH"}));
    for (int page = 0; page < 3; ++page)  // outside, dawn, the last words
        ASSERT_TRUE(blind.any_key());
    EXPECT_TRUE(blind.offers("PLAY AGAIN") && blind.offers("QUIT"));
    EXPECT_GT(blind.strength(), 0);
    std::cout << "[ by ear   ] " << blind.choices() << " choices, " << blind.exchanges()
              << " exchanges, strength " << blind.strength() << " at the end\n";
    RecordProperty("exchanges", blind.exchanges());
    // Key to speech: from the key sent to the X server to the first word of its answer at the
    // speech server, through the window, the game, the narration and the speaker thread.
    const std::vector<double> delays = blind.delays_ms();
    ASSERT_FALSE(delays.empty());
    const auto rank = [&](double share) {
        return delays[static_cast<std::size_t>(share * static_cast<double>(delays.size() - 1))];
    };
    std::cout << "[ measured ] key to speech over " << delays.size() << " keys: median "
              << rank(0.5) << " ms, 95th percentile " << rank(0.95) << " ms, most " << delays.back()
              << " ms\n";
    RecordProperty("key_to_speech_median_ms", std::to_string(rank(0.5)));
    RecordProperty("key_to_speech_p95_ms", std::to_string(rank(0.95)));

    ASSERT_TRUE(blind.choose("QUIT"));
    ASSERT_TRUE(blind.said("QUIT (Y/N)"));
    ASSERT_TRUE(blind.press("y"));
    ASSERT_TRUE(blind.said("Press any key to continue"));
    h.key("space");
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status) << "the closing prompt's key did not end the program";
    EXPECT_TRUE(status->success()) << status->describe();
}

}  // namespace
}  // namespace newcomer::testing
