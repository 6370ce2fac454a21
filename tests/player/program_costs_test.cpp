// What the program costs the player, measured in its window: the time from its start to the
// first picture of the title screen, and its peak resident memory through a won game. Each is
// recorded as a test property and printed ("[ measured ]"); tools/benchmarks.sh collects them.
// The checks are only generous bounds that a fault would break.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "tests/player/window_player.h"
#include "tests/support/player_harness.h"

namespace newcomer::testing {
namespace {

using Clock = std::chrono::steady_clock;

::testing::AssertionResult shows_title_screen(const DecodedScreen& screen) {
    if (auto shown = screen.shows(4, 21, " READ STORY ", 0, 3); !shown) return shown;
    return screen.shows(19, 3, "USE THE ARROW KEYS TO SELECT OPTION");
}

// The peak resident memory of a running process (VmHWM), in kilobytes; 0 when unknown.
long peak_rss_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    }
    return 0;
}

// Start-up waits for the clock's seconds to change before anything else, so the title screen
// comes up to a second after the program's own work. The window is looked at as often as the
// server answers, from the moment the process has started.
TEST(ProgramCosts, TitleScreenFollowsTheStart) {
    PlayerHarness h;
    const auto started = Clock::now();  // the process has just been started
    ASSERT_TRUE(h.wait_for_window());
    const auto deadline = started + std::chrono::seconds(30);
    for (;;) {
        try {
            const auto screen = h.decode(h.capture_window());
            if (screen && shows_title_screen(*screen)) break;
        } catch (const std::exception&) {
            // the window is still being set up
        }
        ASSERT_LT(Clock::now(), deadline) << "no title screen\n" << h.program_output();
    }
    const std::chrono::duration<double, std::milli> title = Clock::now() - started;
    RecordProperty("title_ms", std::to_string(title.count()));
    std::cout << "[ measured ] title screen " << title.count() << " ms after the start\n";
    EXPECT_LT(title.count(), 10000.0) << "far longer than the one-second clock alignment";

    ASSERT_TRUE(h.request_close());
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success()) << status->describe();
}

// The story read and the game won, the theme played to its end (into a file, as fast as the
// disk driver writes), back at the game-over menu: the peak memory is read there. Then the
// player quits through the game-over menu and the closing prompt.
TEST(ProgramCosts, PeakMemoryThroughAWonGame) {
    constexpr long kBoundKb = 64 * 1024;
    TempFolder scratch;
    ProgramOptions options;
    options.audio = AudioDriver::disk;
    options.disk_audio_file = scratch.file("theme.raw");
    options.disk_audio_delay_ms = 1;
    PlayerHarness h(options);
    ASSERT_TRUE(h.wait_for_window());
    ASSERT_TRUE(h.wait_for_screen(shows_title_screen));
    WindowPlayer player(h);
    ASSERT_TRUE(player.read_story());
    ASSERT_TRUE(player.start_game());
    ASSERT_TRUE(player.win_up_to_the_theme());
    // The win's last lines and the theme, which holds the game; "PRESS ANY KEY" follows once
    // it has played.
    ASSERT_TRUE(player.press("space"));
    ASSERT_TRUE(h.wait_for_text(22, 13, "PRESS ANY KEY", std::nullopt, std::nullopt,
                                std::chrono::seconds(120)));
    ASSERT_TRUE(player.press("space"));
    ASSERT_TRUE(player.offers({"PLAY AGAIN", "QUIT"}));

    const long peak_kb = peak_rss_kb(h.program_pid());
    RecordProperty("peak_rss_kb", std::to_string(peak_kb));
    std::cout << "[ measured ] peak resident memory through a won game: " << peak_kb << " kB\n";
    EXPECT_GT(peak_kb, 0);
    EXPECT_LT(peak_kb, kBoundKb);

    ASSERT_TRUE(player.choose(2));  // " QUIT "
    ASSERT_TRUE(h.wait_for_text(12, 24, " QUIT (Y/N) ", 0, 3));
    ASSERT_TRUE(player.press("y"));
    ASSERT_TRUE(h.wait_for_text(25, 1, "Press any key to continue", 7, 0));
    ASSERT_TRUE(h.key_until_exit("space"));
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success()) << status->describe() << "\n" << h.program_output();
}

}  // namespace
}  // namespace newcomer::testing
