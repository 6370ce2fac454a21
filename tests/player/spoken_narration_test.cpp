// SPDX-License-Identifier: GPL-2.0-or-later
// The screen spoken (--speak), heard by a stand-in speech server: what the program asks it to say
// for a few key sequences is the narration's transcript, the same the tests without a window
// keep; F2 says the whole screen again and never reaches the game; without --speak the program
// never connects; and a server that is missing, stalls or goes away leaves one line on standard
// error and a game that plays on.
//
// The keys go as a player who hears the game would press them: each once the speech says the
// game waits for it (the highlight, the prompt). The tests read no pixel to know when.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/first_lines_told.h"
#include "tests/support/game_screens.h"
#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/poll_until.h"
#include "tests/support/speech_server.h"
#include "tests/support/transcript.h"

namespace newcomer::testing {
namespace {

constexpr auto kSpeaking = std::chrono::seconds(20);

// Waits until what the server was asked to say has come to rest, at least `count` messages,
// and says whether they are the first `count` lines of `expected`.
::testing::AssertionResult heard(const SpeechServer& server,
                                 const std::vector<std::string>& expected, std::size_t count) {
    return first_lines_told([&] { return transcript_lines(server.said()); }, expected, count,
                            kSpeaking, "heard");
}

// The program told to speak, pointed at `server`.
ProgramOptions speaking(const SpeechServer& server) {
    ProgramOptions options;
    options.args = {"--speak"};
    options.speech_address = server.address();
    return options;
}

struct KeySequence {
    const char* transcript;
    std::vector<std::string> keys;
    bool ends = false;          // the last key ends the program
    bool without_text = false;  // the program alone in a folder, without its 9.TXT
};

void PrintTo(const KeySequence& sequence, std::ostream* out) {
    *out << sequence.transcript;
}

class SpokenTranscript : public ::testing::TestWithParam<KeySequence> {};

TEST_P(SpokenTranscript, IsTheNarrationsTranscript) {
    const KeySequence& sequence = GetParam();
    SpeechServer server;
    TempFolder alone;
    ProgramOptions options = speaking(server);
    if (sequence.without_text) options.run_alone_in(alone);
    PlayerHarness h(options);
    ASSERT_TRUE(h.wait_for_window());

    const std::vector<std::string> expected = read_transcript(sequence.transcript);
    ASSERT_FALSE(expected.empty());
    const std::vector<std::size_t> before_key = lines_before_each_key(expected);
    ASSERT_EQ(before_key.size() - 1 + (sequence.ends ? 1 : 0), sequence.keys.size())
        << "the transcript and the keys do not agree";
    for (std::size_t k = 0; k < sequence.keys.size(); ++k) {
        ASSERT_TRUE(heard(server, expected, before_key[k])) << "before " << sequence.keys[k];
        h.key(sequence.keys[k]);
    }
    if (sequence.ends) {
        const auto status = h.wait_for_exit();
        ASSERT_TRUE(status) << "the last key did not end the program";
        EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();
    }
    EXPECT_TRUE(heard(server, expected, expected.size()));
    if (!sequence.ends) {
        EXPECT_TRUE(h.close_ends_with_status_zero());
    }
    EXPECT_EQ(h.program_errors().find("no speech"), std::string::npos) << h.program_errors();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SpokenTranscript,
    ::testing::Values(
        KeySequence{"title", {}}, KeySequence{"main_menu_wrap", {"Down", "Down", "Down", "Up"}},
        KeySequence{"story_page", {"Return", "space", "Escape"}},
        KeySequence{"quit_prompt", {"Down", "Down", "Return", "n", "Escape", "y", "space"}, true},
        KeySequence{"error_report", {"Down", "Return", "n"}, true, true}),
    [](const ::testing::TestParamInfo<KeySequence>& param) {
        std::string name = param.param.transcript;
        std::erase(name, '_');
        return name;
    });

// F2 says the whole screen again, the first of it cutting short what was being said; the game
// never sees the key: the menu waits on, its highlight where it was.
TEST(SpokenScreen, F2SaysTheWholeScreenAgain) {
    SpeechServer server;
    PlayerHarness h(speaking(server));
    ASSERT_TRUE(h.wait_for_window());
    const std::vector<std::string> title = read_transcript("title");
    ASSERT_TRUE(heard(server, title, title.size())) << h.program_errors();

    h.key("F2");
    std::vector<std::string> twice = title;
    twice.insert(twice.end(), title.begin(), title.end());
    EXPECT_TRUE(heard(server, twice, twice.size()));

    // The next key acts on the menu as it was: F2 did not reach the game.
    h.key("Down");
    twice.push_back("! PLAY GAME, 2 of 3");
    EXPECT_TRUE(heard(server, twice, twice.size()));
    GameScript game(h);
    EXPECT_TRUE(game.expect(highlighted(2, " PLAY GAME ")));
    EXPECT_TRUE(h.close_ends_with_status_zero());
}

// Down held over the title's menu at full repeat: the highlight runs round and round, and when
// the key is let go what is said last is where the highlight stopped; nothing queued behind it
// is said afterwards.
TEST(SpokenScreen, AKeyHeldDownEndsOnTheHighlightShown) {
    SpeechServer server;
    PlayerHarness h(speaking(server));
    ASSERT_TRUE(h.wait_for_window());
    const std::vector<std::string> title = read_transcript("title");
    ASSERT_TRUE(heard(server, title, title.size()));

    const std::vector<std::string> options{" READ STORY ", " PLAY GAME ", " QUIT "};
    const auto highlight_at = [&](const DecodedScreen& shown) {
        for (int n = 1; n <= 3; ++n) {
            if (highlighted(n, options[static_cast<std::size_t>(n - 1)])(shown)) return n;
        }
        return 0;
    };

    h.key_down("Down");
    // Held past the repeat delay until a dozen moves have been said. On a machine too busy to
    // keep up with the repeat, every look for a key finds the next one and little is said while
    // the key is held; there the highlight seen moving a few times shows that the key repeats.
    int last_seen = 1;
    int moves_seen = 0;
    const bool moved = poll_until(
        [&] {
            if (server.said().size() >= title.size() + 12) return true;
            // The window as it is now, not once it has settled: it changes with every move.
            if (const auto shown = h.decode(h.capture_window())) {
                const int now = highlight_at(*shown);
                if (now != 0 && now != last_seen) {
                    ++moves_seen;
                    last_seen = now;
                }
            }
            return moves_seen >= 4;
        },
        kSpeaking, Player::kPollInterval);
    h.key_up("Down");
    ASSERT_TRUE(moved) << "the held key did not repeat: the highlight was seen moving "
                       << moves_seen << " times";

    GameScript game(h);
    const auto shown = game.screen();
    ASSERT_TRUE(shown);
    const int at = highlight_at(*shown);
    ASSERT_NE(at, 0) << shown->describe();
    std::string label = options[static_cast<std::size_t>(at - 1)];
    label = label.substr(1, label.size() - 2);
    const std::string last = label + ", " + std::to_string(at) + " of 3";
    // Quiet for a moment after the picture settled: the last word said is the highlight shown.
    std::vector<std::string> said;
    poll_until(
        [&] {
            said = transcript_lines(server.said());
            return !said.empty() && said.back() == "! " + last;
        },
        kSpeaking, Player::kPollInterval);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "! " + last) << listed(said);
    // Nothing more comes after it.
    EXPECT_TRUE(heard(server, said, said.size()));
    EXPECT_EQ(server.said().size(), said.size()) << listed(transcript_lines(server.said()));
    EXPECT_TRUE(h.close_ends_with_status_zero());
}

// Off by default: no connection at all, whatever SPEECHD_ADDRESS says. --no-speak after --speak
// turns it off again.
TEST(SpokenScreen, OffWithoutTheOptionConnectsToNothing) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--speak", "--no-speak"}}) {
        SpeechServer server;
        ProgramOptions options;
        options.args = args;
        options.speech_address = server.address();
        PlayerHarness h(options);
        ASSERT_TRUE(h.wait_for_window());
        GameScript game(h);
        ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
        ASSERT_TRUE(game.press("Down", highlighted(2, " PLAY GAME ")));
        EXPECT_TRUE(h.close_ends_with_status_zero());
        EXPECT_EQ(server.connections(), 0);
        EXPECT_EQ(h.program_errors(), "");
    }
}

// --speak is remembered with the window: the next start speaks without it, until --no-speak.
TEST(SpokenScreen, RememberedInTheSettingsFile) {
    TempFolder config;
    const auto run = [&](std::vector<std::string> args) {
        SpeechServer server;
        ProgramOptions options;
        options.args = std::move(args);
        options.speech_address = server.address();
        options.config_home = config.path().string();
        PlayerHarness h(options);
        EXPECT_TRUE(h.wait_for_window());
        GameScript game(h);
        EXPECT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
        EXPECT_TRUE(h.close_ends_with_status_zero());
        return server.connections();
    };
    const auto settings = [&] {
        return read_file((config.path() / "newcomer" / "settings.conf").string());
    };
    EXPECT_EQ(run({"--speak"}), 1);
    EXPECT_NE(settings().find("\nspeech=yes\n"), std::string::npos) << settings();
    EXPECT_EQ(run({}), 1);
    EXPECT_EQ(run({"--no-speak"}), 0);
    EXPECT_EQ(settings().find("speech"), std::string::npos) << settings();
    EXPECT_EQ(run({}), 0);
}

// The server is missing, stalls after the first message, or closes the connection after the
// second: the game plays on (a key still moves the highlight, the close button still ends the
// program at once), and standard error says so at most once.
struct ServerTrouble {
    const char* name;
    bool missing;
    SpeechServer::Fault fault;
    std::size_t after;
    int lines;  // on standard error
};

void PrintTo(const ServerTrouble& trouble, std::ostream* out) {
    *out << trouble.name;
}

class SpeechServerTrouble : public ::testing::TestWithParam<ServerTrouble> {};

TEST_P(SpeechServerTrouble, TheGamePlaysOn) {
    const ServerTrouble& trouble = GetParam();
    SpeechServer server(trouble.fault, trouble.after);
    ProgramOptions options = speaking(server);
    if (trouble.missing) options.speech_address = server.address() + ".none";
    PlayerHarness h(options);
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(game.press("Down", highlighted(2, " PLAY GAME ")));
    ASSERT_TRUE(game.press("Down", highlighted(3, " QUIT ")));
    if (trouble.lines > 0) {
        EXPECT_TRUE(poll_until([&] { return h.program_errors().find('\n') != std::string::npos; },
                               kSpeaking, Player::kPollInterval));
    }
    EXPECT_TRUE(h.close_ends_with_status_zero());
    const std::string errors = h.program_errors();
    EXPECT_EQ(static_cast<int>(std::count(errors.begin(), errors.end(), '\n')), trouble.lines)
        << errors;
    if (trouble.lines > 0) {
        EXPECT_NE(errors.find("newcomer: no speech: "), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Servers, SpeechServerTrouble,
    ::testing::Values(ServerTrouble{"Missing", true, SpeechServer::Fault::none, 0, 1},
                      ServerTrouble{"Stalls", false, SpeechServer::Fault::stall, 1, 0},
                      ServerTrouble{"GoesAway", false, SpeechServer::Fault::close, 2, 1}),
    [](const ::testing::TestParamInfo<ServerTrouble>& param) { return param.param.name; });

}  // namespace
}  // namespace newcomer::testing
