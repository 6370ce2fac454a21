// SPDX-License-Identifier: GPL-2.0-or-later
// Every way out of the program, tried in the real window: the close button wherever the game
// may be waiting (a menu, a prompt, the story, the error report, the theme tune, a pause), Break
// and Ctrl+Scroll Lock. Each ends the program with status 0, promptly; the time each took and
// the program's peak resident memory are recorded.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <ostream>
#include <sstream>
#include <string>

#include "tests/support/game_screens.h"
#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/poll_until.h"
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

// What a case prepares and where it leaves the program.
struct Setting {
    ProgramOptions options;
    TempFolder scratch;  // outlives the program: its copy, its audio file
};

struct WayOut {
    const char* name;
    std::function<void(Setting&)> prepare;  // may be empty
    std::function<::testing::AssertionResult(PlayerHarness&, Setting&)> reach;
    std::function<void(PlayerHarness&)> leave;
};

void PrintTo(const WayOut& way, std::ostream* out) {
    *out << way.name;
}

// --- Where the program waits ----------------------------------------------------------------

::testing::AssertionResult at_title_screen(PlayerHarness& h, Setting&) {
    return GameScript(h).expect(shows_map(title_screen(kLightGrey)));
}

::testing::AssertionResult in_game_menu(PlayerHarness& h, Setting& s) {
    if (auto title = at_title_screen(h, s); !title) return title;
    GameScript game(h);
    return Walkthrough(game).start_game();
}

::testing::AssertionResult at_quit_prompt(PlayerHarness& h, Setting& s) {
    if (auto menu_waits = in_game_menu(h, s); !menu_waits) return menu_waits;
    return GameScript(h).press("Escape", quit_prompt());
}

::testing::AssertionResult in_story_reader(PlayerHarness& h, Setting& s) {
    if (auto title = at_title_screen(h, s); !title) return title;
    GameScript game(h);
    return game.choose(" READ STORY ", shows_map(story_page(game.story(), 1)));
}

// QUIT in the main menu, answered Y: the 80-column screen with the prompt on its last row.
::testing::AssertionResult at_closing_prompt(PlayerHarness& h, Setting& s) {
    if (auto title = at_title_screen(h, s); !title) return title;
    GameScript game(h);
    if (auto quit = game.choose(" QUIT ", quit_prompt()); !quit) return quit;
    return game.press("y", closing_prompt());
}

::testing::AssertionResult paused(PlayerHarness& h, Setting& s) {
    if (auto menu_waits = in_game_menu(h, s); !menu_waits) return menu_waits;
    // The key reaches the program before the close request that follows it: both go through
    // the X server in the order they were sent.
    h.key("Pause");
    return ::testing::AssertionSuccess();
}

// The program copied alone into a folder of its own, without its text files.
void program_alone(Setting& s) {
    s.options.run_alone_in(s.scratch);
}

// " PLAY GAME " reads 9.TXT, which is missing: the error report opens in front of the screen.
::testing::AssertionResult in_error_report(PlayerHarness& h, Setting& s) {
    if (auto title = at_title_screen(h, s); !title) return title;
    if (auto down = h.key_until("Down", highlighted(2, " PLAY GAME ")); !down) return down;
    // The box stands on the 80-column grid, whatever the screen behind it.
    return h.key_until(
        "Return", error_report("Unhandled Error #53", {"Line:198", "File not found", "Continue?"}),
        20s, Layout::cols80);
}

// The theme tune goes into a file at a fifth of its speed, so it plays for about two minutes.
void slow_disk_audio(Setting& s) {
    s.options.audio = AudioDriver::disk;
    s.options.disk_audio_file = s.scratch.file("theme.raw");
    s.options.disk_audio_delay_ms = 230;  // per 1,024 frames: 46 ms at the real speed
}

bool file_has_sound(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    for (char byte = 0; in.get(byte);) {
        if (byte != 0) return true;
    }
    return false;
}

// The story read, the game won: after the win's last lines the theme holds the game while it
// plays. It plays once the file takes its first samples that are not silence.
::testing::AssertionResult theme_holds_the_game(PlayerHarness& h, Setting& s) {
    if (auto title = at_title_screen(h, s); !title) return title;
    GameScript game(h);
    Walkthrough walk(game);
    if (auto won = walk.walk_from_the_title_after_the_story(); !won) return won;
    // The last words wait for a key at their prompt, which keeps it until it is read.
    h.key("space");
    if (!poll_until([&] { return file_has_sound(s.options.disk_audio_file); }, 30s, 50ms))
        return ::testing::AssertionFailure() << "the theme did not start\n" << h.program_output();
    if (const auto screen = game.screen(); screen && screen->find("PRESS ANY KEY"))
        return ::testing::AssertionFailure() << "the theme does not hold the game\n"
                                             << screen->describe();
    return ::testing::AssertionSuccess();
}

// --- How the program is left ----------------------------------------------------------------

void close_button(PlayerHarness& h) {
    ASSERT_TRUE(h.request_close());
}

std::function<void(PlayerHarness&)> keys(std::string names) {
    return [names](PlayerHarness& h) { h.key(names); };
}

// The peak resident memory of a running process, in kilobytes (VmHWM).
std::string peak_rss_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) {
            std::istringstream fields(line.substr(6));
            std::string kb;
            fields >> kb;
            return kb;
        }
    }
    return "?";
}

class WaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, EndWithStatusZero) {
    const WayOut& way = GetParam();
    Setting setting;
    if (way.prepare) way.prepare(setting);
    PlayerHarness h(setting.options);
    ASSERT_TRUE(h.wait_for_window());
    ASSERT_TRUE(way.reach(h, setting));
    const std::string peak_kb = peak_rss_kb(h.program_pid());

    way.leave(h);
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status) << "the program did not end\n" << h.program_output();
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();

    const double ms = h.exit_time().count();
    RecordProperty("exit_ms", std::to_string(ms));
    RecordProperty("peak_rss_kb", peak_kb);
    std::cout << "[ measured ] " << way.name << ": ended " << ms << " ms after the last action; "
              << "peak resident memory " << peak_kb << " kB\n";
}

INSTANTIATE_TEST_SUITE_P(
    Program, WaysOut,
    ::testing::Values(
        WayOut{"CloseAtTitleScreen", {}, at_title_screen, close_button},
        WayOut{"CloseInGameMenu", {}, in_game_menu, close_button},
        WayOut{"CloseAtQuitPrompt", {}, at_quit_prompt, close_button},
        WayOut{"CloseInStoryReader", {}, in_story_reader, close_button},
        WayOut{"CloseInErrorReport", program_alone, in_error_report, close_button},
        WayOut{"CloseWhileThemeHolds", slow_disk_audio, theme_holds_the_game, close_button},
        WayOut{"CloseAtClosingPrompt", {}, at_closing_prompt, close_button},
        WayOut{"CloseWhilePaused", {}, paused, close_button},
        WayOut{"BreakInGameMenu", {}, in_game_menu, keys("ctrl+Pause")},
        WayOut{"CtrlScrollLockInGameMenu", {}, in_game_menu, keys("ctrl+Scroll_Lock")}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace newcomer::testing
