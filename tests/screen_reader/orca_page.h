// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The site read by Orca in one browser, for a whole program of cases: one desktop, one Orca,
// one site server and one browser, started once. Each case loads the page afresh (the first as
// the browser opens it, the others as F5 loads it again) and listens from the load on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/screen_reader/hearing.h"
#include "tests/screen_reader/screen_reader_desktop.h"
#include "tests/screen_reader/site_server.h"
#include "tests/screen_reader/web_browser.h"

namespace newcomer::testing {

// What a player hears of one look of the narration in the page (the messages a key's answer
// tells, in a transcript: tests/data/narration): its messages as the sentences of one
// announcement, a full stop after each that does not end a sentence itself.
std::string announced(const std::vector<std::string>& messages);

// A transcript's lines (tests/data/narration/<name>.txt) cut into its looks: the messages told
// at the load, then after each key.
std::vector<std::vector<std::string>> looks_of(const std::string& transcript);

class OrcaPage;

// How many of Orca's utterances since the mark were `words`.
std::size_t times_said(const Hearing& orca, const std::string& words);

// What Orca said since the load: the page's title, the title screen's words once, and nothing of
// the rest of the page (no heading, picture, screen text or setting read out, as a reading of
// the whole page would).
::testing::AssertionResult heard_only_the_game_at_the_load(OrcaPage& page);

// heard_only_the_game_at_the_load(), and the browser's window (the tab) named by the game.
::testing::AssertionResult the_load_names_the_game(OrcaPage& page);

// The page's Speak box turned on or off as a player with Orca does it: Tab to it (Orca says
// it), Space (Orca says the new state), Shift+Tab back to the game's listbox.
::testing::AssertionResult speak_box(OrcaPage& page, bool on);

// Presses `keys` in turn, each once Orca has begun to say the look before it, and checks that
// Orca says each look of `transcript` (the first `looks` of it, all when 0) once, whole.
::testing::AssertionResult plays(OrcaPage& page, const std::string& transcript,
                                 const std::vector<std::string>& keys, std::size_t looks = 0);

class OrcaPage {
  public:
    explicit OrcaPage(Browser browser);

    // Loads the page, with `query` after index.html ("?omit=9.TXT"), and waits until Orca says
    // the title screen's words; Orca's words are heard from the load on. The browser opens the
    // page the first time and for another query (a new browser, with a new profile: the site
    // kept for offline play would serve the old query's files), and loads it again (F5)
    // otherwise.
    ::testing::AssertionResult load(const std::string& query = "");

    // The key, once the game waits for it.
    void key(std::string_view name);

    ScreenReaderDesktop desktop;
    SiteServer site;
    Hearing orca;
    std::unique_ptr<WebBrowser> browser;
    Browser kind;
    std::string query;  // the browser's
};

// The cases of a test program: one desktop, one Orca and one browser for all of them, started
// once for the program (play_in(), called once at namespace scope), and the page loaded afresh
// for each case.
class OrcaPageCase : public ::testing::Test {
  protected:
    void SetUp() override;
    OrcaPage& page();
};
// Has the program's cases play the page in `browser`; returns true (for a namespace-scope
// constant).
bool play_in(Browser browser);

}  // namespace newcomer::testing
