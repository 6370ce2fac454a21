// SPDX-License-Identifier: GPL-2.0-or-later
// What the narration costs: the game thread's processor time over a whole scripted game (the
// win at noon, with the game's own text files) with the narration on and off, and how soon a
// message follows the screen change that causes it.
//
//   build/tools/bench/newcomer_bench --benchmark_filter='Narrat'
//
// The second argument of the first two is where the narration tells (narrator.h): 0 on the
// game thread, at the wait itself; 1 on a thread of its own (the desktop's way: the game thread
// only copies what it sees at a wait); 2 when asked (the page's way: the game thread only copies,
// and what it copied is told in the page's idle time, here by the benchmark's own thread while
// the game waits for its next key).
// BM_NarrationGameThreadCpu/0/<telling>: games played in turn without and with the narration
// (a sink that only counts what it is told), each key pressed once the game waits for it; the
// game thread's processor time per game, the medians ("cpu_off_ms", "cpu_on_ms", and of the
// ratios of each pair "on_over_off") and the least ("min_off_ms", "min_on_ms",
// "min_on_over_min_off"). The target is at most 1.05.
// BM_NarrationLatency/<pace>/<telling>: games with the narration on, timed, each key pressed as
// soon as the game waits (0) or 100 ms after: from the start of each wait (the game has written
// its last cell and begins to wait) to each message of it ("wait_to_message"), from each key
// stored to the first message it causes ("key_to_message", the game's own drawing included),
// the narration's time on the game thread at each wait that begins ("look_median_us",
// "looks_ms_per_game"), its share of the game thread's processor time in the same game
// ("narration_share"), the processor time of the narration's own thread per game
// ("own_thread_ms") and the time of the telling when asked per game ("idle_telling_ms"). The
// target is at most 100 ms, and a share within 5%.
// BM_NarratorLook: one look at a menu on a runtime without a game, after a move of the
// highlight (0) and after a new scene (1), told on the game thread or only copied.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/keyboard/key_buffer.h"
#include "game/game.h"
#include "narration/narrator.h"
#include "runtime/runtime.h"
#include "services/core/platform.h"
#include "tests/support/noon_win.h"

namespace newcomer {
namespace {

namespace fs = std::filesystem;
using testing::Script;

constexpr std::uint32_t kDown = 274, kEnter = 13, kSpace = 32;
constexpr std::uint32_t kNoonMs = 43200000;

std::int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The calling thread's processor time so far.
double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Counts what it is told, as cheaply as a front end that queues each message. Its counts are
// the telling thread's: read them once the narrator has gone.
class CountingSink : public NarrationSink {
  public:
    static constexpr std::size_t kWaitsKept = 1 << 14;

    void tell(const Message& message) override {
        ++messages;
        bytes += message.text.size();
        if (timed) {
            const std::int64_t at = now_ns();
            wait_to_message_ns.push_back(at - wait_began_ns[message.wait_number % kWaitsKept].load(
                                                  std::memory_order_acquire));
            const std::int64_t key = key_stored_ns.exchange(0, std::memory_order_acq_rel);
            if (key != 0) key_to_message_ns.push_back(at - key);
            telling_thread_ms = thread_cpu_ms();
        }
    }

    bool timed = false;
    std::uint64_t messages = 0;
    std::uint64_t bytes = 0;
    double telling_thread_ms = 0;  // the telling thread's processor time at its last message
    // When each wait began, by its number.
    std::vector<std::atomic<std::int64_t>> wait_began_ns =
        std::vector<std::atomic<std::int64_t>>(kWaitsKept);
    std::atomic<std::int64_t> key_stored_ns{0};  // the last key stored, until a message follows
    std::vector<std::int64_t> wait_to_message_ns;
    std::vector<std::int64_t> key_to_message_ns;
};

// Notes when each wait of the game begins, then lets the narration look.
class WaitClock : public WaitObserver, public GameObserver {
  public:
    WaitClock(CountingSink& sink, Narrator& narrator) : sink_(sink), narrator_(narrator) {}
    void game_waits(GameWait wait) override {
        timed([&] { narrator_.game_waits(wait); });
    }
    void menu_waiting(const MenuView& menu) override {
        timed([&] { narrator_.menu_waiting(menu); });
    }
    void menu_key_taken() override {
        timed([&] { narrator_.menu_key_taken(); });
    }

    // How long the narration took on the game thread at each wait that began (a look), and
    // in all.
    std::vector<std::int64_t> look_ns;
    double narration_ms = 0;

  private:
    // The clock read is the monotonic one (a few tens of nanoseconds, not a system call as the
    // thread's processor clock is): a call that the system interrupts counts long.
    template <class Call>
    void timed(Call call) {
        const std::uint64_t waits = narrator_.waits_begun();
        // Noted before the call, which may hand the wait to the narration's thread at once; the
        // note is the benchmark's own (the telling thread reads it: a store that may miss the
        // cache), so the time of the call is taken after it.
        sink_.wait_began_ns[(waits + 1) % CountingSink::kWaitsKept].store(
            now_ns(), std::memory_order_release);
        const std::int64_t began = now_ns();
        call();
        const std::int64_t took = now_ns() - began;
        if (narrator_.waits_begun() != waits) look_ns.push_back(took);
        narration_ms += static_cast<double>(took) / 1e6;
    }

    CountingSink& sink_;
    Narrator& narrator_;
};

enum class Narration { off, on, timed };

// The win at noon played on its own thread in a temporary folder holding the game's files.
class ScriptedGame : public GameObserver {
  public:
    // `pace_ms`: how long the game waits for each key once it waits (0: as soon as it waits).
    explicit ScriptedGame(Narration narration, unsigned pace_ms = 0,
                          Telling telling = Telling::on_the_game_thread)
        : rt_([] { return 0u; }), previous_(fs::current_path()), pace_ms_(pace_ms) {
        std::string pattern = (fs::temp_directory_path() / "newcomer-narration-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        folder_ = pattern;
        for (const char* name : {"9.TXT", "9.STY"})
            fs::copy_file(fs::path(NEWCOMER_SOURCE_DIR) / "data" / name, folder_ / name);
        fs::current_path(folder_);
        rt_.keyboard.reset_buffer();
        rt_.screen.sub_screen(0, 0, 0, 0, 0, 1);
        rt_.clock.set_base(0, kNoonMs);  // the clock stands at noon: every fight is known
        sink_.timed = narration == Narration::timed;
        GameObserver* observer = this;
        if (narration != Narration::off) {
            narrator_.emplace(rt_, sink_, telling);
            if (narration == Narration::timed) {
                clock_.emplace(sink_, *narrator_);
                rt_.life.set_wait_observer(&*clock_);
                observer = &observers_.emplace(GameObservers{&*clock_, this});
            } else {
                observer = &observers_.emplace(GameObservers{&*narrator_, this});
            }
        }
        game_ = std::thread([this, observer] {
            run_game(rt_, observer);
            cpu_ms_ = thread_cpu_ms();
        });
    }
    ~ScriptedGame() override {
        rt_.life.request_stop();
        game_.join();
        rt_.life.set_wait_observer(nullptr);
        narrator_.reset();
        std::error_code ignored;
        fs::current_path(previous_, ignored);
        fs::remove_all(folder_, ignored);
    }
    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;

    // Plays the script from the main menu, each key once the game waits for it.
    void play(const Script& script) {
        for (const std::string& step : script) {
            if (step == "K") {
                any_key();
                continue;
            }
            for (int i = 1; i < std::stoi(step); ++i)
                menu_key(kDown);
            menu_key(kEnter, 13);
        }
        wait_for_menu();
    }

    // Ends the game thread and gives its processor time; the narration has told all it saw.
    double stop() {
        rt_.life.request_stop();
        game_.join();
        game_ = std::thread([] {});
        rt_.life.set_wait_observer(nullptr);
        idle();
        narrator_.reset();
        return cpu_ms_;
    }

    CountingSink& sink() { return sink_; }
    const WaitClock& clock() const { return *clock_; }
    // The time the telling when asked took (the page's idle time), in all.
    double idle_telling_ms() const { return idle_telling_ms_; }

  private:
    void menu_waiting(const MenuView&) override { waits_.fetch_add(1, std::memory_order_acq_rel); }
    // Telling::when_asked: what the game copied at its waits is told here, while it waits for
    // the next key, as the page tells it once the game has given way.
    void idle() {
        if (!narrator_) return;
        const std::int64_t began = now_ns();
        if (narrator_->tell_waiting())
            idle_telling_ms_ += static_cast<double>(now_ns() - began) / 1e6;
    }
    // A moment while the game goes on.
    void rest() {
        idle();
        platform::sleep_ms(0);
    }
    void wait_for_menu() {
        while (waits_.load(std::memory_order_acquire) <= used_)
            rest();
    }
    void tap(std::uint32_t key, std::uint32_t unicode) {
        if (pace_ms_ != 0) platform::sleep_ms(pace_ms_);
        sink_.key_stored_ns.store(now_ns(), std::memory_order_release);
        rt_.keyboard.sdl_key_down(key, unicode);
        rt_.keyboard.sdl_key_up(key);
    }
    // Once the menu waits and the game has found the key buffer empty: the game thread then
    // sleeps until the key comes, as it does for a player, with or without the narration.
    void menu_key(std::uint32_t key, std::uint32_t unicode = 0) {
        wait_for_menu();
        used_ = waits_.load(std::memory_order_acquire);
        const std::uint64_t polls = rt_.keys.empty_polls.load();
        while (rt_.keys.empty_polls.load() <= polls)
            rest();
        polls_ = rt_.keys.empty_polls.load();
        tap(key, unicode);
    }
    // Once the game has taken the last key and waits in a key read again.
    void any_key() {
        while (rt_.cmem.load(key_buffer::kHead, std::memory_order_acquire) !=
               rt_.cmem.load(key_buffer::kTail, std::memory_order_acquire)) {
            rest();
        }
        const std::uint64_t polls = rt_.keys.empty_polls.load();
        while (rt_.keys.empty_polls.load() < std::max(polls, polls_) + 2)
            rest();
        polls_ = rt_.keys.empty_polls.load();
        tap(kSpace, ' ');
    }

    Runtime rt_;
    fs::path previous_;
    fs::path folder_;
    unsigned pace_ms_;
    CountingSink sink_;
    std::optional<Narrator> narrator_;
    std::optional<WaitClock> clock_;
    std::optional<GameObservers> observers_;
    std::thread game_;
    double cpu_ms_ = 0;
    double idle_telling_ms_ = 0;
    std::atomic<int> waits_{0};
    int used_ = 0;
    std::uint64_t polls_ = 0;
};

const Script& kWholeGame = testing::noon_win::kWhole;

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

// Games without and with the narration in turn, each pair played one right after the other so
// that both meet the same machine. On a busy machine another process only ever adds to a game's
// processor time: the least of each kind is the steadiest figure ("min_on_over_min_off"),
// beside the medians. The argument is the pace: how long the game waits for each key (0 for
// no longer than it takes the game to start waiting).
void BM_NarrationGameThreadCpu(benchmark::State& state) {
    const auto pace_ms = static_cast<unsigned>(state.range(0));
    const auto telling = static_cast<Telling>(state.range(1));
    std::vector<double> off_ms, on_ms, ratios;
    for (auto _ : state) {
        for (const Narration narration : {Narration::off, Narration::on}) {
            ScriptedGame game(narration, pace_ms, telling);
            game.play(kWholeGame);
            (narration == Narration::off ? off_ms : on_ms).push_back(game.stop());
        }
        ratios.push_back(on_ms.back() / off_ms.back());
    }
    state.counters["cpu_off_ms"] = median(off_ms);
    state.counters["cpu_on_ms"] = median(on_ms);
    state.counters["on_over_off"] = median(ratios);
    state.counters["min_off_ms"] = std::ranges::min(off_ms);
    state.counters["min_on_ms"] = std::ranges::min(on_ms);
    state.counters["min_on_over_min_off"] = std::ranges::min(on_ms) / std::ranges::min(off_ms);
}
BENCHMARK(BM_NarrationGameThreadCpu)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(25);

// The argument is the pace, as above.
void BM_NarrationLatency(benchmark::State& state) {
    const auto pace_ms = static_cast<unsigned>(state.range(0));
    const auto telling = static_cast<Telling>(state.range(1));
    std::vector<double> wait_us, key_us, look_us, shares;
    std::uint64_t messages = 0;
    double own_thread_ms = 0;
    double idle_telling_ms = 0;
    for (auto _ : state) {
        ScriptedGame game(Narration::timed, pace_ms, telling);
        game.play(kWholeGame);
        const double all_ms = game.stop();
        for (const std::int64_t ns : game.sink().wait_to_message_ns)
            wait_us.push_back(static_cast<double>(ns) / 1e3);
        for (const std::int64_t ns : game.sink().key_to_message_ns)
            key_us.push_back(static_cast<double>(ns) / 1e3);
        for (const std::int64_t ns : game.clock().look_ns)
            look_us.push_back(static_cast<double>(ns) / 1e3);
        messages += game.sink().messages;
        if (telling == Telling::on_its_own_thread) own_thread_ms += game.sink().telling_thread_ms;
        idle_telling_ms += game.idle_telling_ms();
        shares.push_back(game.clock().narration_ms / all_ms);
    }
    state.counters["messages"] = static_cast<double>(messages);
    state.counters["wait_to_message_median_us"] = median(wait_us);
    state.counters["wait_to_message_max_us"] = std::ranges::max(wait_us);
    state.counters["key_to_message_median_us"] = median(key_us);
    state.counters["key_to_message_max_us"] = std::ranges::max(key_us);
    // The narration's own time at the waits where it told something, and in all per game.
    state.counters["look_median_us"] = median(look_us);
    double total_us = 0;
    for (const double us : look_us)
        total_us += us;
    state.counters["looks_ms_per_game"] = total_us / 1e3 / static_cast<double>(state.iterations());
    // The time in the narration, as a share of the game thread's processor time in the same
    // game: the game without it would take 1 - share of this.
    state.counters["narration_share"] = median(shares);
    state.counters["own_thread_ms"] = own_thread_ms / static_cast<double>(state.iterations());
    state.counters["idle_telling_ms"] = idle_telling_ms / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NarrationLatency)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
// A key 100 ms after the game waits for it: a quick player.
BENCHMARK(BM_NarrationLatency)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
}  // namespace newcomer

namespace newcomer {
namespace {

// The play screen drawn by hand on a runtime without a game: frames, the inventory, the place,
// the text box and the options, with `scene` choosing one of two texts.
void draw_play_screen(Runtime& rt, int scene) {
    auto& screen = rt.screen;
    const auto print_at = [&](int row, int column, const std::string& text) {
        screen.sub_locate(row, column, 0, 0, 0, 3);
        screen.sub_print(text, true);
    };
    // A frame's row: its two ends around `width - 2` of `fill`. (Appended piece by piece: GCC 12
    // at -O3 reports a false -Wrestrict for strings joined with +.)
    const auto row_of = [](int width, char left, char fill, char right) {
        std::string row(1, left);
        row.append(static_cast<std::size_t>(width - 2), fill);
        row += right;
        return row;
    };
    const auto frame = [&](int width, int height, int row, int column, const std::string& title) {
        const std::string bar(static_cast<std::size_t>(width - 2), static_cast<char>(205));
        print_at(
            row, column,
            row_of(width, static_cast<char>(201), static_cast<char>(205), static_cast<char>(187)));
        for (int i = 1; i < height; ++i)
            print_at(row + i, column,
                     row_of(width, static_cast<char>(186), ' ', static_cast<char>(186)));
        print_at(
            row + height, column,
            row_of(width, static_cast<char>(200), static_cast<char>(205), static_cast<char>(188)));
        print_at(row + 1, column + (width - static_cast<int>(title.size())) / 2, title);
        print_at(row + 2, column + 1, bar);
    };
    frame(18, 12, 1, 1, "INVENTORY");
    frame(18, 10, 1, 20, "OPTIONS");
    frame(38, 9, 14, 1, "TEXT BOX");
    print_at(5, 3, "GLASS CUTTER");
    print_at(10, 3, scene == 0 ? "STRENGTH: 12 " : "STRENGTH: 9 ");
    print_at(12, 22, scene == 0 ? " HALLWAY " : " LIBRARY ");
    for (int line = 0; line < 5; ++line) {
        print_at(17 + line, 3,
                 std::string(scene == 0 ? "A LONG, DIM HALLWAY. OLD PUPILS "
                                        : "SHELVES OF BOOKS CLIMB ") +
                     std::to_string(line));
    }
    for (int option = 0; option < 3; ++option)
        print_at(4 + option, 21, " GO NORTH ");
}

class NullSink : public NarrationSink {
  public:
    void tell(const Message&) override {}
};

// The menu drawn by draw_play_screen, with the highlight on option `highlighted`.
MenuView menu_view(const std::vector<std::string>& options, int highlighted) {
    return {.wait = MenuWait::next_key,
            .options = options,
            .highlighted = highlighted,
            .top_row = 4,
            .column = 21};
}

// One look at a menu: its highlight moved (0), or its screen changed since the last look (1):
// two scenes drawn on two pages of the screen, shown in turn. The second argument is where it
// is told, as above: 0 the look told at once, 2 the game thread's part alone (the copy), what
// the copies give told every 16 looks outside the time measured.
void BM_NarratorLook(benchmark::State& state) {
    const bool scene_changes = state.range(0) != 0;
    const auto telling = static_cast<Telling>(state.range(1));
    Runtime rt([] { return 0u; });
    rt.screen.sub_screen(0, 0, 0, 0, 0, 1);
    rt.screen.sub_width(0, 40, 0, 1);
    constexpr unsigned kActiveAndVisual = 4 | 8;
    for (int page = 0; page < 2; ++page) {
        rt.screen.sub_screen(0, 0, page, 0, 0, kActiveAndVisual);
        draw_play_screen(rt, page);
    }
    NullSink sink;
    Narrator narrator(rt, sink, telling);
    const std::vector<std::string> options(3, " GO NORTH ");
    const MenuView first = menu_view(options, 1), second = menu_view(options, 2);
    int turn = 0;
    for (auto _ : state) {
        if (scene_changes) rt.screen.sub_screen(0, 0, 0, turn % 2, 0, kActiveAndVisual);
        narrator.menu_waiting(turn % 2 == 0 ? first : second);
        if (++turn % 16 == 0 && telling == Telling::when_asked) {
            state.PauseTiming();
            narrator.tell_waiting();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NarratorLook)->Args({0, 0})->Args({1, 0})->Args({0, 2})->Args({1, 2});

}  // namespace
}  // namespace newcomer
