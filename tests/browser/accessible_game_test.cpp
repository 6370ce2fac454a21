// SPDX-License-Identifier: GPL-2.0-or-later
// A whole game won in the page from what a screen reader has of it alone: Chromium's
// accessibility tree, never a pixel. The test reads the menu's listbox (its options and the
// selected one, which says a new screen), the narration's log and the screen's text; it presses
// Up or Down until the option it wants is selected, then Enter, and passes a prompt when no menu
// waits and the log's last entry is one (with the listbox focused the log holds nothing a
// screen reader would hear of a menu, so in a menu its last entry may be a prompt already
// passed). It fights while the menu
// offers FIGHT. The way is the one the desktop's game won by ear takes
// (tests/player/blind_game_test.cpp), the glass case cut often enough that no fight can be lost.
// axe-core finds nothing in play and at the game-over menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/browser/browser_harness.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

// Strength 12, 2 more for each cut and 3 for the sword: 85, far more than the three fights take.
constexpr int kCuts = 35;
// More exchanges than any fight takes; a bound, so that a fault cannot fight on for ever.
constexpr int kMaxExchanges = 200;
constexpr auto kHearing = std::chrono::seconds(60);

// What a screen reader has of the page.
struct Heard {
    std::vector<std::string> options;  // the listbox's labels
    int selected = 0;                  // 1-based; 0 when no option is selected
    std::string selected_name;         // what a screen reader says of the selected option
    bool menu_focused = false;
    std::vector<std::string> log;     // the narration's entries
    std::vector<std::string> screen;  // the screen's rows that hold text

    bool operator==(const Heard&) const = default;
};

// An option's label from its name, which ends as the narration tells a highlight ("GO NORTH,
// 1 of 3"), and where a new menu's highlighted option says the whole screen, is the last sentence
// of it ("... OPTIONS: GO NORTH, CRY. GO NORTH, 1 of 2").
std::string option_label(std::string_view name) {
    if (const std::size_t sentence = name.rfind(". "); sentence != std::string_view::npos)
        name.remove_prefix(sentence + 2);
    if (const std::size_t place = name.rfind(", "); place != std::string_view::npos)
        name = name.substr(0, place);
    return std::string(name);
}

Heard hear(BrowserHarness& page) {
    const AxNode tree = page.accessibility_tree();
    Heard heard;
    if (const AxNode* menu = tree.find("listbox", "Options")) {
        heard.menu_focused = menu->focused.value_or(false);
        for (const AxNode& option : menu->children) {
            if (option.role != "option") continue;
            heard.options.push_back(option_label(option.name));
            if (option.selected.value_or(false)) {
                heard.selected = static_cast<int>(heard.options.size());
                heard.selected_name = option.name;
            }
        }
    }
    if (const AxNode* log = tree.find("log")) heard.log = log->texts();
    if (const AxNode* screen = tree.find("region", "Screen text")) heard.screen = screen->texts();
    return heard;
}

bool prompt(const std::string& text) {
    return text == "PRESS ANY KEY" || text == "Press any key to continue" || text == "QUIT (Y/N)";
}

// A prompt waits: no menu, and the log's last entry a prompt.
bool prompt_waits(const Heard& heard) {
    return heard.options.empty() && !heard.log.empty() && prompt(heard.log.back());
}

class TreePlayer {
  public:
    explicit TreePlayer(BrowserHarness& page) : page_(page) {}

    // Waits until the page has told something new, with an option selected or, no menu
    // waiting, a prompt as the log's last entry, and the same in two readings of the tree in a
    // row. The page gives what a wait asks for (the listbox's selection, a prompt in the log)
    // once the menu has emptied the key buffer, and nothing more until the next key.
    ::testing::AssertionResult wait_for_the_game() {
        const Heard before = heard_;
        Heard now;
        const auto ready = [&] { return now.selected > 0 || prompt_waits(now); };
        poll_until(
            [&] {
                Heard latest = hear(page_);
                const bool same = latest == now;
                now = std::move(latest);
                return same && !(now == before) && ready();
            },
            kHearing, Player::kPollInterval);
        heard_ = now;
        if (now == before || !ready())
            return ::testing::AssertionFailure() << "the page did not tell that the game waits\n"
                                                 << recent();
        return ::testing::AssertionSuccess();
    }

    // Selects `label` in the listbox and chooses it.
    ::testing::AssertionResult choose(const std::string& label) {
        const auto wanted = std::find(heard_.options.begin(), heard_.options.end(), label);
        if (heard_.selected == 0 || wanted == heard_.options.end())
            return ::testing::AssertionFailure() << "no menu offers " << label << "\n" << recent();
        const int count = static_cast<int>(heard_.options.size());
        const int target = static_cast<int>(wanted - heard_.options.begin()) + 1;
        for (int moves = 0; heard_.selected != target; ++moves) {
            if (moves > count)
                return ::testing::AssertionFailure() << "the selection never came to " << label;
            // The shorter way round: the menu wraps at both ends.
            const int down = (target - heard_.selected + count) % count;
            if (auto moved = press(down <= count - down ? "Down" : "Up"); !moved) return moved;
        }
        ++choices_;
        return press("Return");
    }

    ::testing::AssertionResult walk(const std::vector<std::string>& labels) {
        for (const std::string& label : labels) {
            if (auto chosen = choose(label); !chosen) return chosen;
        }
        return ::testing::AssertionSuccess();
    }

    // Passes a prompt.
    ::testing::AssertionResult any_key() {
        if (!prompt_waits(heard_))
            return ::testing::AssertionFailure() << "no prompt waits\n" << recent();
        return press("space");
    }

    // FIGHT and the prompt after each blow, while the menu offers FIGHT.
    ::testing::AssertionResult fight() {
        for (int round = 0; round < kMaxExchanges; ++round) {
            if (!offers("FIGHT")) return ::testing::AssertionSuccess();
            ++exchanges_;
            if (auto fought = choose("FIGHT"); !fought) return fought;
            if (offers("PLAY AGAIN"))
                return ::testing::AssertionFailure() << "a blow lost the game\n" << recent();
            if (auto passed = any_key(); !passed) return passed;
        }
        return ::testing::AssertionFailure() << "the opponent still stands";
    }

    ::testing::AssertionResult press(const std::string& key) {
        page_.key(key);
        return wait_for_the_game();
    }

    bool offers(const std::string& label) const {
        return std::find(heard_.options.begin(), heard_.options.end(), label) !=
               heard_.options.end();
    }
    // Told by the log, or by the listbox, whose selected option says a new screen.
    bool told(const std::string& text) const {
        return heard_.selected_name.find(text) != std::string::npos ||
               std::any_of(heard_.log.begin(), heard_.log.end(), [&](const std::string& entry) {
                   return entry.find(text) != std::string::npos;
               });
    }
    // The strength the inventory shows on the screen, or -1.
    int strength() const {
        for (const std::string& row : heard_.screen) {
            const auto at = row.find("STRENGTH: ");
            if (at == std::string::npos) continue;
            int value = -1;
            const char* digits = row.data() + at + 10;
            std::from_chars(digits, row.data() + row.size(), value);
            return value;
        }
        return -1;
    }
    const Heard& heard() const { return heard_; }
    int exchanges() const { return exchanges_; }
    int choices() const { return choices_; }

  private:
    std::string recent() const {
        std::ostringstream out;
        out << "options:";
        for (std::size_t i = 0; i < heard_.options.size(); ++i)
            out << (static_cast<int>(i) + 1 == heard_.selected ? " [" : " ") << heard_.options[i]
                << (static_cast<int>(i) + 1 == heard_.selected ? "]" : "");
        out << "\nthe log's last entries:\n";
        const std::size_t from = heard_.log.size() > 8 ? heard_.log.size() - 8 : 0;
        for (std::size_t i = from; i < heard_.log.size(); ++i)
            out << "  " << heard_.log[i] << "\n";
        return out.str();
    }

    BrowserHarness& page_;
    Heard heard_;
    int exchanges_ = 0;
    int choices_ = 0;
};

::testing::AssertionResult passes_axe(BrowserHarness& page) {
    const std::vector<std::string> violations = page.accessibility_violations();
    if (violations.empty()) return ::testing::AssertionSuccess();
    std::ostringstream out;
    for (const std::string& violation : violations)
        out << "  " << violation << "\n";
    return ::testing::AssertionFailure() << "axe-core finds:\n" << out.str();
}

TEST(AccessibleGame, WonFromTheAccessibilityTreeAlone) {
    BrowserHarness page;
    TreePlayer player(page);
    ASSERT_TRUE(player.wait_for_the_game());
    // The keys start from the listbox, where a screen reader says each move.
    EXPECT_TRUE(player.heard().menu_focused);
    ASSERT_TRUE(player.choose("PLAY GAME"));
    ASSERT_TRUE(player.told("HALLWAY"));
    EXPECT_EQ(player.strength(), 12);
    EXPECT_TRUE(passes_axe(page)) << "in play";

    // The shield, and strength: the glass case cut again and again.
    ASSERT_TRUE(player.walk({"GO NORTH", "GO WEST", "GO WEST", "CUT CASE"}));
    for (int cut = 2; cut <= kCuts; ++cut)
        ASSERT_TRUE(player.walk({"GO EAST", "OPEN CASE", "CUT CASE"}));
    ASSERT_TRUE(player.walk({"GO EAST", "GO EAST"}));
    // The sword.
    ASSERT_TRUE(player.walk({"GO EAST", "GO EAST", "GO NORTH", "GET WHITE ONE"}));
    ASSERT_TRUE(player.any_key());
    ASSERT_TRUE(player.walk({"GO SOUTH", "GO WEST", "GO WEST"}));
    EXPECT_EQ(player.strength(), 12 + 2 * kCuts + 3);
    // The two opponents.
    ASSERT_TRUE(player.walk({"GO NORTH", "GO NORTH", "GO WEST", "GO WEST", "GO NORTH"}));
    ASSERT_TRUE(player.fight());
    ASSERT_TRUE(player.walk({"GO NORTH", "GO EAST", "GO EAST", "GO NORTH"}));
    ASSERT_TRUE(player.fight());
    // The key, in the store room.
    ASSERT_TRUE(player.walk({"GO NORTH", "GO EAST"}));
    ASSERT_TRUE(player.any_key());
    ASSERT_TRUE(player.walk({"GET ONE", "GO WEST"}));
    // The jewel, behind the locked door of the east wing, and back to the intersection.
    ASSERT_TRUE(player.walk({"GO SOUTH",  "GO SOUTH", "GO WEST",   "GO WEST",  "GO SOUTH",
                             "GO SOUTH",  "GO EAST",  "GO EAST",   "GO SOUTH", "GO SOUTH",
                             "GO EAST",   "GO EAST",  "GO NORTH",  "GO NORTH", "GO EAST",
                             "OPEN DOOR", "GO SOUTH", "GET JEWEL", "GO NORTH", "GO NORTH",
                             "GO NORTH",  "GO SOUTH", "GO SOUTH",  "GO WEST",  "GO WEST"}));
    // The second opponent risen again, while the jewel is held.
    ASSERT_TRUE(player.walk({"GO NORTH", "GO NORTH", "GO WEST", "GO WEST", "GO NORTH", "GO NORTH",
                             "GO EAST", "GO EAST", "GO NORTH"}));
    ASSERT_TRUE(player.fight());
    // Out by the north door, to the end.
    ASSERT_TRUE(player.walk({"GO NORTH", "GO WEST", "GO NORTH"}));
    for (int pages = 0; pages < 3; ++pages)  // outside, dawn, the last words
        ASSERT_TRUE(player.any_key());
    EXPECT_TRUE(player.told("WELCOME HOME"));
    EXPECT_TRUE(player.offers("PLAY AGAIN") && player.offers("QUIT"));
    EXPECT_TRUE(player.heard().menu_focused);
    EXPECT_TRUE(passes_axe(page)) << "at the game-over menu";
    std::cout << "[ by tree  ] " << player.choices() << " choices, " << player.exchanges()
              << " exchanges\n";

    ASSERT_TRUE(player.choose("QUIT"));
    ASSERT_TRUE(player.told("QUIT (Y/N)"));
    ASSERT_TRUE(player.press("y"));
    ASSERT_TRUE(player.told("Press any key to continue"));
    page.key("space");
    const auto status = page.wait_for_exit();
    ASSERT_TRUE(status) << "the closing prompt's key did not end the program";
    EXPECT_TRUE(status->success()) << status->describe();
}

}  // namespace
}  // namespace newcomer::testing
