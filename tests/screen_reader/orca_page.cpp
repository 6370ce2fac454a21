// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/screen_reader/orca_page.h"

#include <algorithm>
#include <memory>

#include "tests/support/transcript.h"

namespace newcomer::testing {

// Joins with one blank and closes each message that lacks an end mark: {"PLAY", "Ready?"} becomes
// "PLAY. Ready?". An empty vector gives an empty string.
std::string announced(const std::vector<std::string>& messages) {
    std::string out;
    for (const std::string& message : messages) {
        if (!out.empty()) out += ' ';
        out += message;
        // An empty message has no last character to look at; taking '.' for it means no stray full
        // stop is added.
        const char last = message.empty() ? '.' : message.back();
        if (last != '.' && last != '!' && last != '?') out += '.';
    }
    return out;
}

std::vector<std::vector<std::string>> looks_of(const std::string& transcript) {
    std::vector<std::vector<std::string>> looks;
    for (const std::string& line : read_transcript(transcript)) {
        // A line that starts with "!" opens a new look. The first line opens one even without the
        // mark, so that back() below has something to refer to.
        if (line.starts_with("!") || looks.empty()) looks.emplace_back();
        // The first two characters are the line's mark, not words. Each line must have at least
        // two, as substr() throws beyond the end.
        looks.back().push_back(line.substr(2));
    }
    return looks;
}

// Counts whole utterances, not parts of them: both sides go through spoken_words(), so blanks and
// the closing full stop make no difference. An utterance counts as soon as it has begun, so let
// Orca settle first if a repeat matters.
std::size_t times_said(const Hearing& orca, const std::string& words) {
    const std::vector<std::string> said = orca.words();
    return static_cast<std::size_t>(std::ranges::count(said, spoken_words(words)));
}

::testing::AssertionResult heard_only_the_game_at_the_load(OrcaPage& page) {
    const std::string title = announced(looks_of("title").front());
    // Both none and two or more are failures: the title must be heard, and heard only once.
    if (const std::size_t times = times_said(page.orca, title); times != 1)
        return ::testing::AssertionFailure() << "the title screen was said " << times << " times\n"
                                             << page.orca.transcript();
    for (const std::string& said : page.orca.words()) {
        for (const char* page_part : {"heading level", "The game's screen", "canvas", "Speak",
                                      "CREDITS MAIN MENU", "Screen text", "Untitled"}) {
            // A plain search, with case and anywhere in the utterance, so one of these parts
            // inside a longer sentence is enough to fail.
            if (said.find(page_part) != std::string::npos)
                return ::testing::AssertionFailure() << "Orca read the page: \"" << said << "\"\n"
                                                     << page.orca.transcript();
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult the_load_names_the_game(OrcaPage& page) {
    if (auto heard = heard_only_the_game_at_the_load(page); !heard) return heard;
    // Asks for the window that has the focus, so the browser must still have it. Only a part is
    // compared, since browsers add their own name to the page's title.
    const std::string window = page.desktop.focused_window_name();
    if (window.find("NEWCOMER") == std::string::npos)
        return ::testing::AssertionFailure() << "the browser's window is \"" << window << "\"";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult speak_box(OrcaPage& page, bool on) {
    using namespace std::chrono_literals;
    // key() sets the mark anew, so each wait below hears only what its own key brought about.
    page.key("Tab");
    if (auto said = page.orca.says_something_with("Speak"); !said) return said;
    if (auto quiet = page.orca.settles(300ms); !quiet) return quiet;
    page.key("space");
    // says() compares the whole utterance, so "checked" is not met by "not checked".
    if (auto said = page.orca.says(on ? "checked" : "not checked"); !said) return said;
    if (auto quiet = page.orca.settles(300ms); !quiet) return quiet;
    page.key("shift+Tab");
    return page.orca.settles(500ms);
}

::testing::AssertionResult plays(OrcaPage& page, const std::string& transcript,
                                 const std::vector<std::string>& keys, std::size_t looks) {
    std::vector<std::vector<std::string>> expected = looks_of(transcript);
    // Keeps the first looks only. The number must not exceed the transcript's own, because
    // resize() would then add empty looks.
    if (looks != 0) expected.resize(looks);
    // The first look belongs to the load and has no key: three looks go with two keys.
    if (expected.size() != keys.size() + 1)
        return ::testing::AssertionFailure() << "the transcript and the keys disagree";
    for (std::size_t k = 0; k < keys.size(); ++k) {
        page.key(keys[k]);
        // Look 0 was told at the load, so key k is answered by look k + 1.
        const std::string words = announced(expected[k + 1]);
        auto said = page.orca.says(words);
        // Waits for quiet before counting; a second saying of the same words would otherwise come
        // after the count.
        if (said) said = page.orca.settles(std::chrono::milliseconds(300));
        if (said && times_said(page.orca, words) != 1) {
            said = ::testing::AssertionFailure()
                   << "said " << times_said(page.orca, words) << " times\n"
                   << page.orca.transcript();
        }
        // Adds the key to whichever failure came first, counted from 1.
        if (!said) return said << "\nafter key " << k + 1 << " (" << keys[k] << ")";
    }
    return ::testing::AssertionSuccess();
}

// The desktop is declared before the other members, so its speech server is there for the Hearing,
// and it is destroyed after the browser and the site's server. start_orca() throws when Orca does
// not come up.
OrcaPage::OrcaPage(Browser browser_kind)
    : site(NEWCOMER_SITE_DIR), orca(desktop.voice(), "Orca"), kind(browser_kind) {
    desktop.start_orca();
}

::testing::AssertionResult OrcaPage::load(const std::string& wanted) {
    // Marked before the browser is started or the page loaded again, so nothing said early in the
    // load is missed.
    orca.mark();
    // A browser that has exited is replaced as well, so one case that lost it does not spoil the
    // next.
    if (!browser || !browser->runs() || wanted != query) {
        // Ends the old browser first; the assignment below alone would start the new one while the
        // old still ran.
        browser.reset();
        query = wanted;
        browser = std::make_unique<WebBrowser>(desktop, kind, site.page() + query);
        if (!desktop.focus_window(browser->window_name()))
            return ::testing::AssertionFailure() << "the browser's window never showed\n"
                                                 << browser->log();
    } else {
        desktop.focus_window(browser->window_name());
        // Sent through the desktop, not through key(), which would move the mark set above.
        desktop.key("F5");
    }
    // (Orca says that the page has loaded only where it is not in its focus mode already.)
    return orca.says(announced(looks_of("title").front()));
}

namespace {

// The page of the program's cases, from the start of the test program to its end.
class OrcaPageEnvironment : public ::testing::Environment {
  public:
    // Only keeps the choice of browser. The processes start in SetUp(), when the tests run, not
    // while namespace-scope constants are being set.
    explicit OrcaPageEnvironment(Browser browser) : browser_(browser) {}
    void SetUp() override { page = std::make_unique<OrcaPage>(browser_); }
    void TearDown() override { page.reset(); }
    std::unique_ptr<OrcaPage> page;

  private:
    Browser browser_;
};
// Does not own: googletest deletes the environments given to it. The null is constant
// initialization, so it cannot overwrite what play_in() stores when another source file calls it
// during start-up.
OrcaPageEnvironment* environment = nullptr;

}  // namespace

bool play_in(Browser browser) {
    environment = static_cast<OrcaPageEnvironment*>(
        ::testing::AddGlobalTestEnvironment(new OrcaPageEnvironment(browser)));
    return true;
}

void OrcaPageCase::SetUp() {
    // Null when play_in() was not called; its page is empty when the set-up did not get as far as
    // making one. A fatal failure here keeps the case's body from running.
    ASSERT_TRUE(environment != nullptr && environment->page)
        << "the desktop, Orca or the browser did not start";
    ASSERT_TRUE(environment->page->load());
}

// Valid only after SetUp() has passed, which checks both pointers.
OrcaPage& OrcaPageCase::page() {
    return *environment->page;
}

// Marks first, then presses: the other way round, a quick answer could fall before the mark and be
// lost to the waits that follow.
void OrcaPage::key(std::string_view name) {
    orca.mark();
    desktop.key(name);
}

}  // namespace newcomer::testing
