// SPDX-License-Identifier: GPL-2.0-or-later
// The demo's player: starts the game in a virtual display of its own, plays a whole game to its
// win with real keys (the story, the shield, the sword, both opponents, the key, the jewel, the
// north door), keeps a picture of every distinct screen it meets, and the sound that reached
// the audio device. Then it starts the program once more without its text files, for the error
// report. tools/demo.sh builds it, runs it and turns what it keeps into PNG files, a contact
// sheet and a WAV file.
//
// Usage: newcomer_demo FOLDER
//   FOLDER/screens/NNN.ppm  every distinct screen, in the order met
//   FOLDER/named/NAME.ppm   the screens the README and the software centre show: title, story
//                           (its first page), game (the jewel just lifted, with every item and
//                           the strength), win (the last words) and error (the report of a
//                           missing 9.TXT)
//   FOLDER/theme.raw        the audio device's input up to the end of the theme: signed 16-bit
//                           little-endian stereo frames at 22,050 Hz

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_screens.h"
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

void write_ppm(const fs::path& path, const Picture& picture) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    for (const std::uint32_t rgb : picture.rgb) {
        const char pixel[3] = {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8),
                               static_cast<char>(rgb)};
        out.write(pixel, sizeof pixel);
    }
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
        write_ppm(folder_ / name.str(), picture);
    }

    int count() const { return count_; }

  private:
    fs::path folder_;
    std::set<std::uint64_t> seen_;
    int count_ = 0;
};

// Whether the screen is the play screen with the jewel in the inventory pane (rows 5 to 9 of
// the columns left of the options pane).
bool holds_jewel(const DecodedScreen& screen) {
    if (!shown_strength(screen)) return false;
    for (int row = 5; row <= 9; ++row) {
        if (screen.text(row).substr(0, 20).find("JEWEL") != std::string::npos) return true;
    }
    return false;
}

// Picks the screens that show the game best from those a game meets, each the first that fits
// its description, and saves them under their names.
class NamedScreens {
  public:
    NamedScreens(fs::path folder, const PlayerHarness& harness, std::vector<std::string> story)
        : folder_(std::move(folder)), harness_(harness), story_(std::move(story)) {
        fs::create_directories(folder_);
    }

    void consider(const Picture& picture) {
        const auto screen = harness_.decode(picture);
        if (!screen) return;
        keep_if("title", picture, shows_map(title_screen(kLightGrey))(*screen));
        keep_if("story", picture, shows_map(story_page(story_, 1))(*screen));
        // The jewel just lifted: every item held, and the strength.
        const bool jewel_held = holds_jewel(*screen);
        keep_if("game", picture, jewel_held);
        // The win's last words are the screen before the game-over menu, the first time that
        // menu shows once the jewel has been held (the walkthrough loses no fight after that).
        if (previous_ && held_jewel_ && menu({" PLAY AGAIN ", " QUIT "})(*screen)) {
            keep_if("win", *previous_, true);
        }
        held_jewel_ = held_jewel_ || jewel_held;
        previous_ = picture;
    }

    // A screen met outside the game that `consider` follows.
    void keep(const std::string& name, const Picture& picture) { keep_if(name, picture, true); }

    // The names not saved yet, of those the game should have met.
    std::vector<std::string> missing() const {
        std::vector<std::string> names;
        for (const char* name : {"title", "story", "game", "win", "error"}) {
            if (!kept_.contains(name)) names.push_back(name);
        }
        return names;
    }

  private:
    void keep_if(const std::string& name, const Picture& picture, bool fits) {
        if (!fits || !kept_.insert(name).second) return;
        write_ppm(folder_ / (name + ".ppm"), picture);
    }

    fs::path folder_;
    const PlayerHarness& harness_;
    std::vector<std::string> story_;
    std::set<std::string> kept_;
    std::optional<Picture> previous_;
    bool held_jewel_ = false;
};

// The program copied alone into a folder of its own, without its text files: PLAY GAME cannot
// open 9.TXT and the error report opens in front of the screen. Answered No, the program ends.
::testing::AssertionResult show_error_report(NamedScreens& named) {
    const TempFolder folder;
    ProgramOptions options;
    const fs::path copy = folder.path() / "newcomer";
    fs::copy_file(fs::canonical(options.program), copy, fs::copy_options::overwrite_existing);
    options.program = copy.string();
    PlayerHarness harness(options);
    if (auto window = harness.wait_for_window(); !window) return window;
    GameScript game(harness);
    if (auto title = game.expect(menu(kMainMenu)); !title) return title;
    if (auto down = harness.key_until("Down", highlighted(2, " PLAY GAME ")); !down) return down;
    // The box stands on the 80-column grid, whatever the screen behind it.
    const auto shown =
        harness.key_until("Return", error_report(kSceneFileNotFound), 20s, Layout::cols80);
    if (!shown) return shown;
    const auto picture = harness.settled_window_picture();
    if (!picture) return ::testing::AssertionFailure() << "the error report never settled";
    named.keep("error", *picture);
    if (auto ended = harness.key_until_exit("n"); !ended) return ended;
    const auto status = harness.wait_for_exit();
    if (!status || !status->success()) {
        return ::testing::AssertionFailure() << "the program did not end with status 0 after No\n"
                                             << harness.program_output();
    }
    return ::testing::AssertionSuccess();
}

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
        std::optional<NamedScreens> named;
        {
            PlayerHarness harness(options);
            if (auto window = harness.wait_for_window(); !window) {
                std::cerr << window.message() << "\n";
                return 1;
            }
            GameScript game(harness);
            named.emplace(folder / "named", harness, game.story());
            game.set_observer([&](const Picture& picture) {
                album.keep(picture);
                named->consider(picture);
            });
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
        if (auto error = show_error_report(*named); !error) {
            std::cerr << "the error report was not shown: " << error.message() << "\n";
            return 1;
        }
        if (const auto missing = named->missing(); !missing.empty()) {
            std::cerr << "the game never showed the screen named " << missing.front() << "\n";
            return 1;
        }
        std::cout << album.count() << " screens\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "demo: " << e.what() << "\n";
        return 1;
    }
}
