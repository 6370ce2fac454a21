// SPDX-License-Identifier: GPL-2.0-or-later
// The demo's player: starts the game in a virtual display of its own, plays a whole game to its
// win with real keys (the story, the shield, the sword, both opponents, the key, the jewel, the
// north door), keeps a picture of every distinct screen it meets, and the sound that reached
// the audio device. tools/demo.sh builds it, runs it and turns what it keeps into PNG files, a
// contact sheet and a WAV file.
//
// Usage: newcomer_demo FOLDER
//   FOLDER/screens/NNN.ppm  every distinct screen, in the order met
//   FOLDER/theme.raw        the audio device's input up to the end of the theme: signed 16-bit
//                           little-endian stereo frames at 22,050 Hz

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/walkthrough.h"

namespace {

using namespace newcomer::testing;
namespace fs = std::filesystem;

// Fast enough to keep the demo short; the samples are the same at any pace.
constexpr int kDiskAudioDelayMs = 2;
constexpr auto kTuneTimeout = std::chrono::milliseconds(120000);

std::uint64_t fingerprint(const Picture& picture) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const std::uint32_t rgb : picture.rgb) {
        hash ^= rgb;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Saves each screen not saved before as a binary PPM file.
class ScreenAlbum {
  public:
    explicit ScreenAlbum(fs::path folder) : folder_(std::move(folder)) {
        fs::create_directories(folder_);
    }

    void keep(const Picture& picture) {
        if (!seen_.insert(fingerprint(picture)).second) return;
        std::ostringstream name;
        name << std::setw(3) << std::setfill('0') << ++count_ << ".ppm";
        std::ofstream out(folder_ / name.str(), std::ios::binary);
        out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
        for (const std::uint32_t rgb : picture.rgb) {
            const char pixel[3] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8),
                                   static_cast<char>(rgb)};
            out.write(pixel, sizeof pixel);
        }
    }

    int count() const { return count_; }

  private:
    fs::path folder_;
    std::set<std::uint64_t> seen_;
    int count_ = 0;
};

// Cuts the silence after the last sound off the captured samples, keeping whole frames.
void trim_trailing_silence(const fs::path& raw) {
    std::string bytes = read_file(raw.string());
    const auto last = bytes.find_last_not_of('\0');
    constexpr std::size_t kFrameBytes = 4;
    const std::size_t keep = last == std::string::npos ? 0 : (last / kFrameBytes + 1) * kFrameBytes;
    fs::resize_file(raw, keep);
}

::testing::AssertionResult play(GameScript& game) {
    Walkthrough walk(game);
    auto step = game.expect(shows_map(title_screen(kLightGrey)));
    if (step) step = walk.read_story();
    if (step) step = walk.start_game();
    if (step) step = walk.walk_to_the_north_door();
    if (step) step = walk.win(kTuneTimeout);
    if (step) step = game.choose(" QUIT ", quit_prompt());
    if (step) step = game.press("Y", closing_prompt());
    if (step) step = game.harness().key_until_exit("space");
    if (step) {
        std::cout << "fights: " << walk.exchanges() << " exchanges, " << walk.nurse_visits()
                  << " visit(s) to the nurse\n";
    }
    return step;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return 2;
    }
    const fs::path folder = argv[1];
    try {
        fs::create_directories(folder);
        ProgramOptions options;
        options.audio = AudioDriver::disk;
        options.disk_audio_file = (folder / "theme.raw").string();
        options.disk_audio_delay_ms = kDiskAudioDelayMs;
        ScreenAlbum album(folder / "screens");
        {
            PlayerHarness harness(options);
            if (auto window = harness.wait_for_window(); !window) {
                std::cerr << window.message() << "\n";
                return 1;
            }
            GameScript game(harness);
            game.set_observer([&](const Picture& picture) { album.keep(picture); });
            if (auto played = play(game); !played) {
                std::cerr << "the demo game failed: " << played.message() << "\n"
                          << harness.program_output();
                return 1;
            }
            const auto status = harness.wait_for_exit();
            if (!status || !status->success()) {
                std::cerr << "the game did not end with status 0\n" << harness.program_output();
                return 1;
            }
        }
        trim_trailing_silence(folder / "theme.raw");
        std::cout << album.count() << " screens\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "demo: " << e.what() << "\n";
        return 1;
    }
}
