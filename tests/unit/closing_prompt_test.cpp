// SPDX-License-Identifier: GPL-2.0-or-later
// The closing prompt at the program's end takes the first key typed once it shows, however soon,
// and none typed before it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "runtime/program_end.h"
#include "runtime/runtime.h"
#include "tests/support/headless_program.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

TEST(ClosingPrompt, TakesAKeyTypedTheMomentItShowsAndNoneBefore) {
    // A key poll that finds no key sleeps a minute here: only a key (or the stop) ends it in
    // time, so a poll that swallowed the key would hold the game past the test's wait.
    HeadlessProgram program(std::chrono::minutes(1));
    program.tap_char('a');  // typed before the prompt
    program.start([](Runtime& rt) {
        try {
            sub_end(rt);
        } catch (const GameThreadExit&) {
        }
    });
    ASSERT_TRUE(poll_until([&] {
        return program.row(25).find("Press any key to continue") != std::string::npos;
    })) << program.row(25);
    ASSERT_TRUE(poll_until([&] { return program.rt.keys.empty_polls.load() >= 1; }));
    EXPECT_FALSE(program.rt.life.close_requested()) << "a key typed before the prompt counted";

    program.tap_char('x');
    EXPECT_TRUE(poll_until([&] { return program.game_ended(); }))
        << "the key typed at the prompt did not end the program";
}

}  // namespace
}  // namespace newcomer::testing
