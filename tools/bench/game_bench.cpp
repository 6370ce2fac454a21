// SPDX-License-Identifier: GPL-2.0-or-later
// The game on the runtime without a window: how long a restart takes from the game-over menu to
// the first scene's menu (screen set-up, frames, the 245 scene lines read, the first scene
// drawn), how much processor the game takes while it waits in a menu, and a thousand games in a
// row with the resident memory and the stack depth they leave.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "game/game.h"
#include "runtime/runtime.h"
#include "services/core/platform.h"

namespace newcomer {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kDown = 274, kEnter = 13;

// A game running on its own thread in a temporary working folder holding a 245-line 9.TXT.
class BenchGame : public GameObserver {
  public:
    BenchGame() : rt_([] { return platform::monotonic_ms(); }), previous_(fs::current_path()) {
        std::string pattern = (fs::temp_directory_path() / "newcomer-game-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        std::ofstream text(folder_ / "9.TXT", std::ios::binary);
        for (int k = 1; k <= 245; ++k)
            text << "A SCENE LINE OF TWENTY-NINE " << k << "\r\n";
        text.close();
        fs::current_path(folder_);
        rt_.keyboard.reset_buffer();
        rt_.screen.sub_screen(0, 0, 0, 0, 0, 1);
        game_ = std::thread([this] { run_game(rt_, this); });
    }
    ~BenchGame() override {
        rt_.life.request_stop();
        game_.join();
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(folder_, ignored);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Presses a key once the menu after the last key waits for one.
    void menu_key(std::uint32_t sdl_key, std::uint32_t unicode = 0) {
        while (waits_.load(std::memory_order_acquire) <= used_)
            platform::sleep_ms(0);
        used_ = waits_.load(std::memory_order_acquire);
        rt_.keyboard.sdl_key_down(sdl_key, unicode);
        rt_.keyboard.sdl_key_up(sdl_key);
    }
    void pick(int option) {
        for (int i = 1; i < option; ++i)
            menu_key(kDown);
        menu_key(kEnter, 13);
    }
    void wait_for_menu() {
        while (waits_.load(std::memory_order_acquire) <= used_)
            platform::sleep_ms(0);
    }
    // Where on the stack the last menu waited (the address of a local of the option menu).
    std::uintptr_t stack_marker() const { return marker_.load(std::memory_order_acquire); }

  private:
    void menu_waiting(const MenuView& menu) override {
        marker_.store(reinterpret_cast<std::uintptr_t>(menu.stack_marker),
                      std::memory_order_release);
        waits_.fetch_add(1, std::memory_order_acq_rel);
    }

    Runtime rt_;
    fs::path previous_;
    fs::path folder_;
    std::thread game_;
    std::atomic<int> waits_{0};
    std::atomic<std::uintptr_t> marker_{0};
    int used_ = 0;
};

// One round: " CRY " in the hallway, then " PLAY AGAIN " at the game-over menu.
void BM_GameCryAndPlayAgain(benchmark::State& state) {
    BenchGame game;
    game.pick(2);  // " PLAY GAME "
    for (auto _ : state) {
        game.pick(3);
        game.pick(1);
    }
    game.wait_for_menu();
}
BENCHMARK(BM_GameCryAndPlayAgain)->Unit(benchmark::kMillisecond)->UseRealTime();

double process_cpu_s() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The processor the whole process takes while the game waits in its main menu, as a share of
// one core ("cpu_share").
void BM_GameWaitingInAMenu(benchmark::State& state) {
    BenchGame game;
    game.wait_for_menu();
    const double cpu_before = process_cpu_s();
    const auto wall_before = std::chrono::steady_clock::now();
    for (auto _ : state)
        platform::sleep_ms(200);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall_before;
    state.counters["cpu_share"] = (process_cpu_s() - cpu_before) / wall.count();
}
BENCHMARK(BM_GameWaitingInAMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

double resident_kb() {
    std::ifstream statm("/proc/self/statm");
    double size_pages = 0, resident_pages = 0;
    statm >> size_pages >> resident_pages;
    return resident_pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

// A thousand games, each lost (" CRY ") and started again (" PLAY AGAIN "): the resident memory
// of the process after game 10, 100 and 1000 ("rss_kb_10" ...), and how far apart on the stack
// the game-over menus waited ("stack_spread_bytes", 0 when the stack stays flat).
void BM_ThousandGames(benchmark::State& state) {
    for (auto _ : state) {
        BenchGame game;
        game.pick(2);  // " PLAY GAME "
        std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
        for (int played = 1; played <= 1000; ++played) {
            game.pick(3);
            game.wait_for_menu();
            lowest = std::min(lowest, game.stack_marker());
            highest = std::max(highest, game.stack_marker());
            game.pick(1);
            if (played == 10 || played == 100 || played == 1000) {
                game.wait_for_menu();
                state.counters["rss_kb_" + std::to_string(played)] = resident_kb();
            }
        }
        state.counters["stack_spread_bytes"] = static_cast<double>(highest - lowest);
    }
}
BENCHMARK(BM_ThousandGames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace newcomer
