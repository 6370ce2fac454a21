// SPDX-License-Identifier: GPL-2.0-or-later
// The narration in the page, for screen readers: for a few key sequences, the messages in the
// page's log are the narration's transcript, the same the desktop speaks; the page passes
// axe-core's rules at the title, at the quit prompt and once the program has ended; the
// browser's own speech, off until the player turns it on, says the messages and cuts itself
// short where a message asks, and the setting is remembered; each look (a new screen, a move of
// the highlight) is said once, by the listbox where it has the focus and a menu waits, else by
// the log. The keys go as a player who hears the game would press them: each once the log says
// the game waits for it. No pixel is read.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/browser/browser_harness.h"
#include "tests/support/first_lines_told.h"
#include "tests/support/poll_until.h"
#include "tests/support/transcript.h"

namespace newcomer::testing {
namespace {

constexpr auto kTelling = std::chrono::seconds(20);

// Waits until the log has come to rest, at least `count` messages, and says whether they are
// the first `count` lines of `expected`.
::testing::AssertionResult logged(BrowserHarness& page, const std::vector<std::string>& expected,
                                  std::size_t count) {
    return first_lines_told([&] { return transcript_lines(page.told()); }, expected, count,
                            kTelling, "the log holds");
}

::testing::AssertionResult axe_finds_nothing(BrowserHarness& page) {
    const std::vector<std::string> violations = page.accessibility_violations();
    if (violations.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "axe-core finds:\n" << listed(violations);
}

struct KeySequence {
    const char* transcript;
    std::vector<std::string> keys;
    bool ends = false;                              // the last key ends the program
    const char* query = "";                         // after index.html
    std::vector<std::size_t> axe_before_keys = {};  // axe-core run before these keys
    bool axe_at_the_end = false;
};

void PrintTo(const KeySequence& sequence, std::ostream* out) {
    *out << sequence.transcript;
}

class PageTranscript : public ::testing::TestWithParam<KeySequence> {};

TEST_P(PageTranscript, IsTheNarrationsTranscript) {
    const KeySequence& sequence = GetParam();
    PageOptions options;
    options.query = sequence.query;
    BrowserHarness page(options);

    const std::vector<std::string> expected = read_transcript(sequence.transcript);
    ASSERT_FALSE(expected.empty());
    const std::vector<std::size_t> before_key = lines_before_each_key(expected);
    ASSERT_EQ(before_key.size() - 1 + (sequence.ends ? 1 : 0), sequence.keys.size())
        << "the transcript and the keys do not agree";
    for (std::size_t k = 0; k < sequence.keys.size(); ++k) {
        ASSERT_TRUE(logged(page, expected, before_key[k])) << "before " << sequence.keys[k];
        if (std::ranges::count(sequence.axe_before_keys, k) > 0) {
            EXPECT_TRUE(axe_finds_nothing(page)) << "before " << sequence.keys[k];
        }
        page.key(sequence.keys[k]);
    }
    if (sequence.ends) {
        const auto status = page.wait_for_exit();
        ASSERT_TRUE(status) << "the last key did not end the program";
        EXPECT_TRUE(status->success()) << status->describe() << "\n" << page.program_output();
    }
    EXPECT_TRUE(logged(page, expected, expected.size()));
    if (sequence.axe_at_the_end) {
        EXPECT_TRUE(axe_finds_nothing(page)) << "at the end";
    }
    EXPECT_EQ(page.state().fault, "");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PageTranscript,
    ::testing::Values(KeySequence{"title", {}},
                      KeySequence{"main_menu_wrap", {"Down", "Down", "Down", "Up"}},
                      KeySequence{"story_page", {"Return", "space", "Escape"}},
                      // axe-core at the title, at the quit prompt (before N, and before Y after
                      // Escape) and once the program has ended.
                      KeySequence{"quit_prompt",
                                  {"Down", "Down", "Return", "n", "Escape", "y", "space"},
                                  true,
                                  "",
                                  {0, 3, 5},
                                  true},
                      KeySequence{
                          "error_report", {"Down", "Return", "n"}, true, "?omit=9.TXT", {2}, true}),
    [](const ::testing::TestParamInfo<KeySequence>& param) {
        std::string name = param.param.transcript;
        std::erase(name, '_');
        return name;
    });

// The browser's speech stood in for by a recorder in the page: each utterance it is given, and
// each cancel.
constexpr const char* kRecordSpeech = R"(
    window.__speech = [];
    speechSynthesis.speak = (utterance) => window.__speech.push('say ' + utterance.text);
    speechSynthesis.cancel = () => window.__speech.push('cancel');
    true)";

std::vector<std::string> speech(BrowserHarness& page) {
    return page.driver().call({{"cmd", "evaluate"}, {"expression", "window.__speech"}});
}

std::optional<bool> speak_checked(BrowserHarness& page) {
    const AxNode tree = page.accessibility_tree();
    const AxNode* box = tree.find("checkbox", "Speak");
    return box != nullptr ? box->checked : std::nullopt;
}

// The lines of transcript `name` up to the `marks`-th line marked "!" (not included): what is
// told before key `marks` of its sequence.
std::vector<std::string> before_mark(const std::string& name, int marks) {
    std::vector<std::string> lines = read_transcript(name);
    int seen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with("!") && seen++ == marks) {
            lines.resize(i);
            break;
        }
    }
    return lines;
}

// What the recorder heard for the transcript lines from `first` on: each line cutting speech
// short is a cancel and then its text.
std::vector<std::string> spoken(const std::vector<std::string>& lines, std::size_t first) {
    std::vector<std::string> out;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (lines[i].starts_with("!")) out.push_back("cancel");
        out.push_back("say " + lines[i].substr(2));
    }
    return out;
}

TEST(PageSpeech, OffUntilTurnedOnThenSaysEachMessageAndIsRemembered) {
    BrowserHarness page;
    std::vector<std::string> expected = before_mark("story_page", 1);
    ASSERT_TRUE(logged(page, expected, expected.size()));
    EXPECT_EQ(speak_checked(page), false);
    page.driver().call({{"cmd", "evaluate"}, {"expression", kRecordSpeech}});
    const auto speak_becomes = [&](bool on) {
        return poll_until([&] { return speak_checked(page) == on; }, kTelling,
                          Player::kPollInterval);
    };

    // Tab leaves the listbox for the setting (the menu does nothing with it), where Space turns
    // it on. The menu takes the Tab and waits again, its key buffer emptied: the game's next key
    // goes once it waits.
    const double before_tab = page.wait_number();
    page.key("Tab");
    ASSERT_TRUE(page.wait_for_page([](const PageState& s) {
        if (s.focused == "input: ") return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the focus is on \"" << s.focused << "\"";
    }));
    ASSERT_TRUE(
        poll_until([&] { return page.wait_number() != before_tab && page.wait_kind() == 1; },
                   kTelling, Player::kPollInterval))
        << "the menu did not take the Tab";
    page.key("space");
    ASSERT_TRUE(speak_becomes(true));

    // The game's keys still reach it from the checkbox: Enter reads the story, which is spoken,
    // each message as it is logged.
    page.key("Return");
    const std::size_t said_before = expected.size();
    expected = before_mark("story_page", 2);
    ASSERT_TRUE(logged(page, expected, expected.size()));
    std::vector<std::string> said = spoken(expected, said_before);
    EXPECT_EQ(speech(page), said);

    // Space there is the checkbox's alone: it turns speech off (what is said stops) and on
    // again, and the story page, which any key would turn, stays.
    page.key("space");
    ASSERT_TRUE(speak_becomes(false));
    page.key("space");
    ASSERT_TRUE(speak_becomes(true));
    ASSERT_TRUE(logged(page, expected, expected.size()));
    EXPECT_EQ(page.told().size(), expected.size());
    said.push_back("cancel");
    EXPECT_EQ(speech(page), said);

    // The page opened again in the same browser: on from the start.
    page.driver().call({{"cmd", "open"},
                        {"site", PageOptions::default_site()},
                        {"query", ""},
                        {"audio", "allowed"},
                        {"failing", nlohmann::json::object()}});
    expected = read_transcript("title");
    ASSERT_TRUE(logged(page, expected, expected.size()));
    EXPECT_EQ(speak_checked(page), true);
    page.driver().call({{"cmd", "evaluate"}, {"expression", kRecordSpeech}});
    page.key("Down");
    expected.push_back("! PLAY GAME, 2 of 3");
    ASSERT_TRUE(logged(page, expected, expected.size()));
    EXPECT_EQ(speech(page), (std::vector<std::string>{"cancel", "say PLAY GAME, 2 of 3"}));
}

// What a screen reader would announce: where the listbox has the focus, the selected option
// (aria-activedescendant); and the entries of the log (a live region) that its accessibility
// tree holds.
struct Announced {
    bool listbox_focused = false;
    std::vector<std::string> options;  // the options' names, as a screen reader says them
    std::string selected;
    std::vector<std::string> log;
};

Announced announced(BrowserHarness& page) {
    const AxNode tree = page.accessibility_tree();
    Announced out;
    if (const AxNode* menu = tree.find("listbox", "Options")) {
        out.listbox_focused = menu->focused.value_or(false);
        for (const AxNode& option : menu->children) {
            out.options.push_back(option.name);
            if (option.selected.value_or(false)) out.selected = option.name;
        }
    }
    if (const AxNode* log = tree.find("log")) out.log = log->texts();
    return out;
}

// Each look of the narration is said once, by one voice, and its messages are kept in the log
// (the transcript is the same as the desktop's): where the listbox has the focus, a new menu and
// each move of its highlight are said by the listbox (its option says a new screen whole, the
// place and its text before the menu) and the log holds them hidden from screen readers; a
// screen without a menu, and anything while the focus is elsewhere, the log says.
TEST(PageLog, EachLookIsSaidOnceByTheListboxOrTheLog) {
    BrowserHarness page;
    std::vector<std::string> expected = read_transcript("title");
    ASSERT_TRUE(logged(page, expected, expected.size()));
    const auto in_log = [](const Announced& now, std::string_view text) {
        return std::count_if(now.log.begin(), now.log.end(), [&](const std::string& entry) {
            return entry.find(text) != entry.npos;
        });
    };
    const auto listens = [&](const std::function<bool(const Announced&)>& until) {
        Announced now;
        const bool heard = poll_until(
            [&] {
                now = announced(page);
                return until(now);
            },
            kTelling, Player::kPollInterval);
        EXPECT_TRUE(heard) << "the listbox's options:\n"
                           << listed(now.options) << "the log:\n"
                           << listed(now.log);
        return now;
    };

    // The listbox has the focus from the start: its first option says the title screen whole,
    // in reading order; the log holds none of it for a screen reader.
    Announced now = listens([](const Announced& a) {
        return a.selected ==
               "CREDITS: NEWCOMER, BY, DR. TALVORNE, 1994. INSTRUCTION BOX: USE THE "
               "ARROW KEYS TO SELECT OPTION. MAIN MENU: READ STORY, PLAY GAME, "
               "QUIT. READ STORY, 1 of 3.";
    });
    EXPECT_TRUE(now.listbox_focused);
    EXPECT_EQ(in_log(now, "MAIN MENU"), 0) << "the log says what the listbox says";

    // A move: the listbox says it with its place; the first option has its own name again.
    page.key("Down");
    expected.push_back("! PLAY GAME, 2 of 3");
    ASSERT_TRUE(logged(page, expected, expected.size()));
    now = listens([](const Announced& a) { return a.selected == "PLAY GAME, 2 of 3"; });
    EXPECT_EQ(now.options, (std::vector<std::string>{"READ STORY, 1 of 3", "PLAY GAME, 2 of 3",
                                                     "QUIT, 3 of 3"}));
    EXPECT_EQ(in_log(now, "PLAY GAME"), 0) << "the log says the move the listbox says";

    // The focus on the Speak checkbox: the listbox is not heard, so the log says the move. The
    // focus is moved by the page's script, not by Tab, which the game takes as a key too (and a
    // key sent while it takes one may be lost as the menu starts waiting again).
    page.driver().call(
        {{"cmd", "evaluate"}, {"expression", "document.getElementById('speak').focus()"}});
    ASSERT_TRUE(page.wait_for_page([](const PageState& s) {
        if (s.focused == "input: ") return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the focus is on \"" << s.focused << "\"";
    }));
    page.key("Down");
    expected.push_back("! QUIT, 3 of 3");
    ASSERT_TRUE(logged(page, expected, expected.size()));
    now = listens([&](const Announced& a) { return in_log(a, "QUIT, 3 of 3") == 1; });
    EXPECT_FALSE(now.listbox_focused);
    EXPECT_EQ(in_log(now, "PLAY GAME, 2 of 3"), 0);

    // A story page, which no menu waits on, the log says, as one entry in reading order.
    page.driver().call(
        {{"cmd", "evaluate"}, {"expression", "document.getElementById('menu').focus()"}});
    page.key("Down");
    expected.push_back("! READ STORY, 1 of 3");
    ASSERT_TRUE(logged(page, expected, expected.size()));
    page.key("Return");
    now = listens([&](const Announced& a) { return in_log(a, "PRESS ANY KEY") == 1; });
    EXPECT_TRUE(now.options.empty());
    const auto story = std::ranges::find_if(
        now.log, [](const std::string& text) { return text.starts_with("STORY LINE:"); });
    ASSERT_NE(story, now.log.end()) << listed(now.log);
    EXPECT_EQ(now.log.back(), "PRESS ANY KEY");
}

}  // namespace
}  // namespace newcomer::testing
