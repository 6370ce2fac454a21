// SPDX-License-Identifier: GPL-2.0-or-later
// The shutdown closes every file the game left open, also when the game ended with an error
// still pending: after a report answered No, or when the program was closed while the report
// was open. Here the game reads a scene file that is a line short: the report of error 62 opens
// while the file is open, and the way out is taken from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "frontends/common/shut_down.h"
#include "tests/support/game_session.h"
#include "tests/support/open_files.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

struct WayOut {
    const char* name;
    std::function<void(GameSession&)> leave;  // from the open report
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

class ShutDown : public ::testing::TestWithParam<WayOut> {};

TEST_P(ShutDown, ClosesEveryFileTheGameLeftOpen) {
    GameSession game;
    const std::filesystem::path folder = std::filesystem::current_path();
    game.folder.write("9.TXT", numbered_lines("LINE ", 244));
    game.start();
    game.pick(2);  // PLAY GAME reads the scene file
    ASSERT_TRUE(game.wait_for_box());
    ASSERT_EQ(files_open_in(folder).size(), 1u) << "the scene file is open under the report";

    GetParam().leave(game);
    ASSERT_TRUE(poll_until([&] { return game.program.game_ended(); }));
    ASSERT_TRUE(game.program.stop());
    EXPECT_TRUE(game.program.rt.life.error_pending());

    EXPECT_EQ(finish_shut_down(game.program.rt), 0);
    EXPECT_TRUE(files_open_in(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(
    FromTheErrorReport, ShutDown,
    ::testing::Values(
        WayOut{"AnsweredNo", [](GameSession& game) { game.answer_box(BoxAnswer::no); }},
        // As the window's close button does: the stop is requested while the box is open.
        WayOut{"ClosedWhileOpen", [](GameSession& game) { game.program.rt.life.request_stop(); }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace newcomer::testing
