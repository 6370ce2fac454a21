// SPDX-License-Identifier: GPL-2.0-or-later
// Without a sound card the program runs as usual until it first plays a sound, and alsa-lib,
// through which SDL looks for the card, writes nothing on standard error (the Windows program,
// under Wine, looks through Windows' own drivers, and finds none). The game's only sound is the
// theme tune at the win, after the story has been read; the program then says in one line why it
// ends and how to play on without sound, and ends with status 10001, of which Linux keeps the
// low 8 bits: 17.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/child_process.h"
#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/walkthrough.h"
#include "tests/support/wine_program.h"

namespace newcomer::testing {
namespace {

// Standard error's lines; the Windows program's C library ends them with CR LF.
std::string errors_of(const PlayerHarness& h) {
    std::string errors = read_file(h.temp().file("program.err"));
    for (std::size_t at = errors.find("\r\n"); at != std::string::npos;
         at = errors.find("\r\n", at))
        errors.erase(at, 1);
    return errors;
}

TEST(NoSoundCard, ACommandLineRefusedSaysOnlyWhy) {
    ProgramOptions options;
    options.audio = AudioDriver::no_sound_card;
    options.args = {"--scale", "99"};  // more than the screen holds, known only once SDL runs
    PlayerHarness h(options);
    const auto status = h.wait_for_exit(std::chrono::seconds(30));
    ASSERT_TRUE(status) << "the program did not end";
    EXPECT_TRUE(status->exited) << status->describe();
    EXPECT_EQ(status->code, 2);
    const std::string errors = errors_of(h);
    EXPECT_TRUE(errors.starts_with("newcomer: invalid --scale '99': ")) << errors;
    EXPECT_EQ(errors.find("ALSA"), std::string::npos) << errors;
}

TEST(AudioDeviceMissing, TheGameRunsSilentlyUntilTheThemeThenSaysWhyItEndsWithStatus10001) {
    ProgramOptions options;
    options.audio = AudioDriver::no_sound_card;
    PlayerHarness h(options);
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    Walkthrough walk(game);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    EXPECT_EQ(errors_of(h), "") << "at the start";

    ASSERT_TRUE(walk.read_story());
    ASSERT_TRUE(walk.start_game());
    // A game lost and a new one started.
    ASSERT_TRUE(game.choose(" CRY ", menu({" PLAY AGAIN ", " QUIT "})));
    ASSERT_TRUE(game.choose(" PLAY AGAIN ", menu({" GO NORTH ", " GO SOUTH ", " CRY "})));
    // Every step of the win but the last.
    ASSERT_TRUE(walk.walk_to_the_north_door());
    ASSERT_FALSE(h.exit_status()) << "the program ended before the theme";

    h.key("space");
    const auto status = h.wait_for_exit(std::chrono::seconds(30));
    ASSERT_TRUE(status) << "the program did not end at the theme";
    EXPECT_TRUE(status->exited) << status->describe();
    EXPECT_EQ(status->code, 10001 & 0xFF) << h.program_output();
    // One line: what happened, the status, and the two ways to play on.
    const std::string errors = errors_of(h);
    EXPECT_TRUE(errors.starts_with("newcomer: no sound device for the theme tune")) << errors;
    // Windows has no terminal to play in, and its shell sees the whole status.
    const std::string ending =
        plays_under_wine(ProgramOptions::default_program())
            ? "(status 10001); to play without sound, start it with the "
              "environment variable SDL_AUDIODRIVER set to dummy\n"
            : "(status 10001, 17 to the shell); to play without sound, "
              "start it with SDL_AUDIODRIVER=dummy or play with --terminal\n";
    EXPECT_TRUE(errors.ends_with(ending)) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
}

}  // namespace
}  // namespace newcomer::testing
