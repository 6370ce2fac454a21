// SPDX-License-Identifier: GPL-2.0-or-later
// What reaches the audio device: SDL's disk driver writes every byte the mixer hands to the
// device into a file, which is compared with the rendered theme. The driver is chosen once per
// process, so the playing happens in a child process.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "services/core/lifecycle.h"
#include "sound/music_player.h"
#include "tests/support/fast_sound.h"
#include "tests/support/poll_until.h"
#include "tests/support/theme_tune.h"

namespace newcomer {
namespace {

using Bytes = std::vector<unsigned char>;

// The first `size` bytes of the file, in one read. The driver goes on appending silence while
// the file is read: a read to its end could chase it for as long as the reader is slower (an
// unoptimized build, read a byte at a time on a busy machine, took minutes).
Bytes read_file(const std::string& path, std::size_t size) {
    Bytes bytes(size);
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::size_t file_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return in ? static_cast<std::size_t>(in.tellg()) : 0;
}

[[noreturn]] void finish(bool ok, const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::fflush(stderr);
    std::_Exit(ok ? 0 : 1);
}

// A tune played through the disk driver at speed takes a few seconds; this is generous.
constexpr std::chrono::seconds kGenerous{120};

// Steps the queue as the main loop does until the tune no longer holds the game; false when it
// still holds after a generous time.
bool play_until_released(const Lifecycle& life, MusicPlayer& player) {
    return testing::poll_until(
        [&] {
            if ((life.suspended() & kSuspendMusic) == 0) return true;
            player.queue_step();
            return false;
        },
        kGenerous, std::chrono::milliseconds(2));
}

// Runs in the child: plays the theme in the foreground as the game does, steps the queue as
// the main loop does, and checks the file the driver wrote.
[[noreturn]] void play_theme_into(const std::string& path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);  // 1 ms per 1024-frame buffer instead of real time

    const std::string rendered = testing::rendered_theme();
    const Bytes theme(rendered.begin(), rendered.end());
    if (theme.size() != testing::kThemeFrames * 4) finish(false, "theme rendered wrongly");

    Lifecycle life;
    MusicPlayer player(life);
    player.sub_play(testing::kThemeTune);
    if (!play_until_released(life, player)) finish(false, "the tune never ended");
    // The marker has started, so the mixer has taken the whole tune; wait until the driver has
    // written a few more buffers behind it.
    const std::size_t written = file_size(path);
    if (!testing::poll_until([&] { return file_size(path) >= written + 4 * 4096; }, kGenerous,
                             std::chrono::milliseconds(2)))
        finish(false, "the driver stopped");

    const Bytes captured = read_file(path, file_size(path));
    const auto nonzero = [](unsigned char b) { return b != 0; };
    const auto captured_start = std::find_if(captured.begin(), captured.end(), nonzero);
    const auto theme_start = std::find_if(theme.begin(), theme.end(), nonzero);
    const auto lead = (captured_start - captured.begin()) - (theme_start - theme.begin());
    if (lead < 32768)
        finish(false,
               "the tune began after " + std::to_string(lead) + " bytes, before the lead-in ended");
    if (captured.size() < static_cast<std::size_t>(lead) + theme.size() + 4096)
        finish(false, "capture too short");
    const auto at = captured.begin() + lead;
    const auto mismatch = std::mismatch(theme.begin(), theme.end(), at);
    if (mismatch.first != theme.end())
        finish(false, "first difference at byte " + std::to_string(mismatch.first - theme.begin()) +
                          " of the tune");
    if (!std::all_of(at + static_cast<std::ptrdiff_t>(theme.size()),
                     at + static_cast<std::ptrdiff_t>(theme.size()) + 4096,
                     [](unsigned char b) { return b == 0; }))
        finish(false, "sound after the tune");
    finish(true, "theme captured unchanged after " + std::to_string(lead) + " bytes of silence");
}

// Runs in the child: plays the theme again and again as fast as the disk driver allows; each
// release must free it, which the leak checker of a sanitizer build confirms at exit.
[[noreturn]] void play_theme_repeatedly() {
    testing::sounds_play_fast();
    {
        Lifecycle life;
        MusicPlayer player(life);
        for (int round = 0; round < 8; ++round) {
            player.sub_play(testing::kThemeTune);
            if (!play_until_released(life, player)) finish(false, "too slow");
            // Only the marker that released the game is left.
            if (player.slots().occupied() != 1) finish(false, "a sound was not released");
        }
    }
    std::fprintf(stderr, "played and released\n");
    std::exit(0);  // a normal exit, so that a leak checker runs
}

// The child runs the test again from the start; it takes the parent's file name.
std::string capture_path() {
    const char* inherited = std::getenv("NEWCOMER_THEME_CAPTURE");
    const std::string path = inherited != nullptr ? std::string(inherited)
                                                  : ::testing::TempDir() + "newcomer_theme_" +
                                                        std::to_string(getpid()) + ".raw";
    setenv("NEWCOMER_THEME_CAPTURE", path.c_str(), 1);
    return path;
}

TEST(MusicCaptureDeathTest, TheThemeReachesTheDeviceUnchanged) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = capture_path();
    EXPECT_EXIT(play_theme_into(path), ::testing::ExitedWithCode(0), "theme captured unchanged");
    std::remove(path.c_str());
}

TEST(MusicCaptureDeathTest, ThemePlayedManyTimesIsReleasedEachTime) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(play_theme_repeatedly(), ::testing::ExitedWithCode(0), "played and released");
}

}  // namespace
}  // namespace newcomer
