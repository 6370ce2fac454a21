// SPDX-License-Identifier: GPL-2.0-or-later
// A whole game won with real keys in the real window: the screens decoded at the moments that
// matter (the play screen, the inventory, the strength entry, the place titles, the game-over
// menu), and what reached the audio device, captured by SDL's disk driver: the theme after the
// lead-in silence when the story was read first, silence alone when it was not.
//
// The game seeds its generator from the clock, so every run fights other blows: the
// walkthrough reads the strength on the screen and fights, or visits the nurse, accordingly.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "sound/macro_parser.h"
#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/theme_tune.h"
#include "tests/support/walkthrough.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// The disk driver writes a 1,024-frame buffer every few milliseconds instead of in real time,
// so the 24-second theme plays in a couple of seconds.
constexpr int kDiskAudioDelayMs = 2;
constexpr std::size_t kLeadInBytes = 32768;
// Generous: the theme through a slow machine.
constexpr auto kTuneTimeout = std::chrono::milliseconds(120000);

// The theme as the program renders it, as bytes for the device: signed 16-bit little-endian,
// left and right.
Bytes rendered_theme() {
    struct Sink final : TuneOutput {
        void queue_tune(SampleBuffer&& samples, bool) override {
            bytes.assign(reinterpret_cast<const char*>(samples.data()),
                         samples.size() * sizeof(samples[0]));
        }
        Bytes bytes;
    } sink;
    PlayerSettings settings;
    MacroParser(settings, sink).run(kThemeTune);
    return sink.bytes;
}

bool silent(Bytes::const_iterator first, Bytes::const_iterator last) {
    return std::all_of(first, last, [](char b) { return b == 0; });
}

// The captured bytes are silence, then exactly the theme, then silence to the end. The silence
// before holds at least the lead-in the audio side starts with.
::testing::AssertionResult theme_after_silence(const Bytes& captured, const Bytes& theme) {
    const auto loud = [](char b) { return b != 0; };
    const auto captured_start = std::find_if(captured.begin(), captured.end(), loud);
    if (captured_start == captured.end())
        return ::testing::AssertionFailure() << "only silence in " << captured.size() << " bytes";
    const auto theme_start = std::find_if(theme.begin(), theme.end(), loud);
    const auto lead = (captured_start - captured.begin()) - (theme_start - theme.begin());
    if (lead < static_cast<std::ptrdiff_t>(kLeadInBytes))
        return ::testing::AssertionFailure()
               << "the theme began after " << lead << " bytes of silence, within the lead-in";
    if (captured.size() < static_cast<std::size_t>(lead) + theme.size())
        return ::testing::AssertionFailure() << "the capture ends inside the theme";
    const auto at = captured.begin() + lead;
    const auto differ = std::mismatch(theme.begin(), theme.end(), at);
    if (differ.first != theme.end())
        return ::testing::AssertionFailure() << "the capture differs from the theme at its byte "
                                             << (differ.first - theme.begin());
    if (!silent(at + static_cast<std::ptrdiff_t>(theme.size()), captured.end()))
        return ::testing::AssertionFailure() << "sound after the theme";
    std::cout << "[ captured ] " << lead << " bytes of silence, the theme (" << theme.size()
              << " bytes), " << (captured.end() - at - static_cast<std::ptrdiff_t>(theme.size()))
              << " bytes of silence\n";
    return ::testing::AssertionSuccess();
}

class WinningGame : public ::testing::Test {
  protected:
    WinningGame() {
        options_.audio = AudioDriver::disk;
        options_.disk_audio_file = audio_.file("device.raw");
        options_.disk_audio_delay_ms = kDiskAudioDelayMs;
    }

    // Plays from the main menu to the game-over menu, checking the play screen where the
    // inventory changes and at the end.
    void play_to_the_end(GameScript& game, Walkthrough& walk) {
        const auto line_run = [&](int first, int last) { return game.scene_lines(first, last); };
        const std::vector<std::string> crossing{" GO NORTH ", " GO SOUTH ", " GO EAST ",
                                                " GO WEST "};

        // The first scene: its title and first listing light grey, then the inventory red.
        ASSERT_TRUE(walk.start_game());
        ASSERT_TRUE(game.expect(
            shows_map(play_screen({.items = {Item::glass_cutter},
                                   .strength = 12,
                                   .place = " HALLWAY ",
                                   .place_fg = kLightGrey,
                                   .text = line_run(1, 5),
                                   .options = {" GO NORTH ", " GO SOUTH ", " CRY "}}))));

        // Each cut of the glass case adds 2 to the strength, the sword 3.
        ASSERT_TRUE(walk.take_shield(kWinningCuts));
        const int shielded = 12 + 2 * kWinningCuts;
        ASSERT_TRUE(game.expect(shows_map(play_screen({.items = {Item::glass_cutter, Item::shield},
                                                       .strength = shielded,
                                                       .place = " INTERSECTION ",
                                                       .text = line_run(18, 22),
                                                       .options = crossing}))));
        ASSERT_TRUE(walk.take_sword());
        const std::vector<Item> armed{Item::glass_cutter, Item::sword, Item::shield};
        ASSERT_TRUE(game.expect(shows_map(play_screen({.items = armed,
                                                       .strength = shielded + 3,
                                                       .place = " INTERSECTION ",
                                                       .text = line_run(18, 22),
                                                       .options = crossing}))));

        ASSERT_TRUE(walk.beat_first_opponent());
        ASSERT_TRUE(walk.beat_second_opponent());
        ASSERT_TRUE(walk.take_key());
        std::vector<Item> held = armed;
        held.push_back(Item::key);
        ASSERT_TRUE(expect_play_screen(game, held, " HALLWAY ", line_run(194, 196),
                                       {" GO SOUTH ", " GO EAST ", " GO WEST "}));
        ASSERT_TRUE(walk.take_jewel());
        held.push_back(Item::jewel);
        ASSERT_TRUE(expect_play_screen(game, held, " INTERSECTION ", line_run(18, 22), crossing));
        ASSERT_TRUE(walk.beat_revived_opponent());
        std::cout << "[ fights   ] " << walk.exchanges() << " exchanges, " << walk.nurse_visits()
                  << " visit(s) to the nurse\n";
        ::testing::Test::RecordProperty("exchanges", walk.exchanges());
        ::testing::Test::RecordProperty("nurse_visits", walk.nurse_visits());

        ASSERT_TRUE(walk.go_through_north_door());
        // Nothing has asked for a sound yet, so the audio device has not been opened.
        EXPECT_FALSE(fs::exists(options_.disk_audio_file));
        ASSERT_TRUE(walk.win(kTuneTimeout));

        // The game-over menu under the last words, their prompt still standing.
        auto over = expect_play_screen(game, held, " HALLWAY ", line_run(242, 245),
                                       {" PLAY AGAIN ", " QUIT "}, true);
        ASSERT_TRUE(over);
    }

    // The whole play screen, with the strength it shows, which must be one a player can have.
    ::testing::AssertionResult expect_play_screen(GameScript& game, const std::vector<Item>& items,
                                                  const std::string& title,
                                                  const std::vector<std::string>& text,
                                                  const std::vector<std::string>& options,
                                                  bool prompt = false) {
        const auto shown = game.screen();
        if (!shown) return ::testing::AssertionFailure() << "the window shows no text screen";
        const auto strength = shown_strength(*shown);
        if (!strength || *strength < 0)
            return ::testing::AssertionFailure() << "no strength a winner can have\n"
                                                 << shown->describe();
        return play_screen({.items = items,
                            .strength = *strength,
                            .place = title,
                            .text = text,
                            .prompt = prompt,
                            .options = options})
            .matches(*shown);
    }

    // " QUIT " in the game-over menu, "Y", and a key at the closing prompt: status 0.
    void quit(GameScript& game) {
        ASSERT_TRUE(game.choose(" QUIT ", quit_prompt()));
        ASSERT_TRUE(game.press("Y", closing_prompt()));
        ASSERT_TRUE(game.harness().key_until_exit("space"));
        const auto status = game.harness().wait_for_exit();
        ASSERT_TRUE(status) << "a key at the closing prompt did not end the program";
        EXPECT_TRUE(status->success()) << status->describe() << "\n"
                                       << game.harness().program_output();
    }

    TempFolder audio_;
    ProgramOptions options_;
};

TEST_F(WinningGame, AfterTheStoryEndsWithTheThemeOnTheAudioDevice) {
    PlayerHarness h(options_);
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    Walkthrough walk(game);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(walk.read_story());
    play_to_the_end(game, walk);
    if (HasFatalFailure()) return;
    quit(game);
    if (HasFatalFailure()) return;

    const Bytes captured = read_file(options_.disk_audio_file);
    if (options_.preload.empty()) {
        EXPECT_TRUE(theme_after_silence(captured, rendered_theme()));
    } else {
        // Another SDL (sdl12-compat) may open the device in another format, into which the
        // program converts the tune: sound after the lead-in, but not the rendered bytes.
        const auto loud = std::find_if(captured.begin(), captured.end(), [](char b) { return b; });
        EXPECT_NE(loud, captured.end()) << "only silence reached the device";
        EXPECT_GE(loud - captured.begin(), static_cast<std::ptrdiff_t>(kLeadInBytes))
            << "sound within the lead-in";
    }
}

// Without the story the theme was never loaded: the win asks for an empty tune, which starts
// the audio side and its lead-in and nothing else.
TEST_F(WinningGame, WithoutTheStoryEndsInSilence) {
    PlayerHarness h(options_);
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    Walkthrough walk(game);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    play_to_the_end(game, walk);
    if (HasFatalFailure()) return;
    quit(game);
    if (HasFatalFailure()) return;

    const Bytes captured = read_file(options_.disk_audio_file);
    EXPECT_GE(captured.size(), kLeadInBytes) << "the lead-in did not reach the device";
    EXPECT_TRUE(silent(captured.begin(), captured.end())) << "sound in the capture";
}

}  // namespace
}  // namespace newcomer::testing
