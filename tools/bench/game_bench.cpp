// The game on the runtime without a window: how long a restart takes from the game-over menu to
// the first scene's menu (screen set-up, frames, the 245 scene lines read, the first scene
// drawn), and how much processor the game takes while it waits in a menu.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "game/game.h"
#include "services/platform.h"
#include "services/runtime.h"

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

  private:
    void menu_waiting(const GameState&, const void*) override {
        waits_.fetch_add(1, std::memory_order_acq_rel);
    }

    Runtime rt_;
    fs::path previous_;
    fs::path folder_;
    std::thread game_;
    std::atomic<int> waits_{0};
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

}  // namespace
}  // namespace newcomer
