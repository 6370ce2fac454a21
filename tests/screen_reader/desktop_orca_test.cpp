// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop program with --speak beside Orca, as a blind Linux player runs it: the game's
// messages and Orca's share the speech server, and neither cuts the other short: the title
// screen's messages are all said, in order, though Orca speaks meanwhile, and Orca's words too;
// a key cuts short only the game's own stale speech, and the move it makes is said.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/screen_reader/hearing.h"
#include "tests/screen_reader/screen_reader_desktop.h"
#include "tests/support/poll_until.h"
#include "tests/support/transcript.h"

namespace newcomer::testing {
namespace {

using namespace std::chrono_literals;

class OrcaBesideTheDesktopProgram : public ::testing::Test {
  protected:
    void SetUp() override { desktop_.start_orca(); }

    // The program in its window on the desktop, with its speech.
    std::unique_ptr<ChildProcess> start_program() {
        ProcessOptions options;
        options.argv = {NEWCOMER_PROGRAM, "--speak"};
        options.working_folder = std::filesystem::path(NEWCOMER_PROGRAM).parent_path().string();
        options.set_env = desktop_.environment();
        options.set_env.emplace_back("SDL_AUDIODRIVER", "dummy");
        options.stderr_path = desktop_.folder().string() + "/program.log";
        return std::make_unique<ChildProcess>(options);
    }

    ScreenReaderDesktop desktop_;
};

TEST_F(OrcaBesideTheDesktopProgram, NeitherCutsTheOtherShort) {
    Hearing game(desktop_.voice(), "newcomer");
    Hearing orca(desktop_.voice(), "Orca");
    const std::unique_ptr<ChildProcess> program = start_program();
    const std::vector<std::string> title = read_transcript("title");
    ASSERT_TRUE(game.says(title.front().substr(2), 30s))
        << read_file(desktop_.folder().string() + "/program.log");
    // Orca speaks up while the game says its title screen, as it does where it reads the
    // desktop's windows and says the new one ("Untitled"): here a window of another program
    // opens meanwhile, which Orca reads (the game's own window is no window Orca can read).
    ProcessOptions note;
    note.argv = {"/usr/bin/python3", "-c",
                 "import gi; gi.require_version('Gtk', '3.0'); from gi.repository import Gtk\n"
                 "window = Gtk.Window(title='A note'); window.add(Gtk.Label(label='Tea at five'))\n"
                 "window.connect('destroy', Gtk.main_quit); window.show_all(); Gtk.main()"};
    note.set_env = desktop_.environment();
    auto other_window = std::make_unique<ChildProcess>(note);
    // The note is given the focus, and given it again until Orca says it: on a busy machine its
    // window can take the focus before its program has learnt that Orca listens, and what it
    // says of that focus then reaches no one (given the focus again, it is said).
    const bool note_said = poll_until(
        [&] {
            if (desktop_.focus_window("A note") && orca.says_something_with("A note", 3s))
                return true;
            desktop_.focus_window("Untitled");  // away, so that the next focus is news
            return false;
        },
        30s, 100ms);
    ASSERT_TRUE(note_said) << orca.transcript();
    ASSERT_TRUE(game.settles());
    other_window.reset();
    ASSERT_TRUE(desktop_.focus_window("Untitled"));
    ASSERT_TRUE(game.settles());
    // Every message of the title screen said to its end, in order, Orca's words around them.
    std::vector<std::string> said;
    for (const VoiceServer::Utterance& utterance : game.heard()) {
        said.push_back(utterance.text);
        EXPECT_EQ(utterance.ending, VoiceServer::Ending::said)
            << utterance.text << " was " << to_string(utterance.ending) << "\n"
            << game.transcript();
    }
    std::vector<std::string> expected;
    for (const std::string& line : title)
        expected.push_back(line.substr(2));
    EXPECT_EQ(said, expected) << game.transcript();

    // A key: the game cuts its own speech short, if any is left, and says the move.
    game.mark();
    desktop_.key("Down");
    ASSERT_TRUE(game.says("PLAY GAME, 2 of 3"));
    ASSERT_TRUE(game.settles());
    // Nothing of either was ever cut short or dropped by the other.
    for (const VoiceServer::Utterance& utterance : desktop_.voice().utterances()) {
        EXPECT_TRUE(utterance.ended_by.empty() || utterance.ended_by == utterance.client)
            << utterance.client << "'s \"" << utterance.text << "\" was "
            << to_string(utterance.ending) << " by " << utterance.ended_by << "\n"
            << orca.transcript();
    }
}

}  // namespace
}  // namespace newcomer::testing
