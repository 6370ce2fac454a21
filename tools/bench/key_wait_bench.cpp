// SPDX-License-Identifier: GPL-2.0-or-later
// What a game waiting for a key costs, and how soon a stored key reaches it.
//
//   build/tools/bench/newcomer_bench --benchmark_filter=Key
//
// KeyWaitEmptyPoll: one func_inkey on an empty buffer, as the game's menus poll it. Real time is
// the length of the wait; cpu_percent is the share of one core the polling thread uses.
// KeyStoredToRead: a key stored by the event side while the game side polls func_inkey; the
// time until the game side has it.

#include <benchmark/benchmark.h>

#include <atomic>
#include <ctime>
#include <thread>

#include "console/keyboard/key_buffer.h"
#include "console/keyboard/key_reads.h"
#include "console/keyboard/keyboard.h"
#include "services/core/lifecycle.h"
#include "services/core/low_memory.h"

namespace newcomer {
namespace {

double process_cpu_s() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double wall_s() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void KeyWaitEmptyPoll(benchmark::State& state) {
    Lifecycle life;
    LowMemory cmem;
    Keyboard keyboard(life, cmem);
    KeyReads keys(life, cmem);
    const double cpu_start = process_cpu_s();
    const double wall_start = wall_s();
    for (auto _ : state)
        benchmark::DoNotOptimize(keys.func_inkey());
    state.counters["cpu_percent"] = 100.0 * (process_cpu_s() - cpu_start) / (wall_s() - wall_start);
}
BENCHMARK(KeyWaitEmptyPoll)->UseRealTime()->Unit(benchmark::kMillisecond);

void KeyStoredToRead(benchmark::State& state) {
    Lifecycle life;
    LowMemory cmem;
    Keyboard keyboard(life, cmem);
    KeyReads keys(life, cmem);
    std::atomic<bool> done{false};
    std::atomic<int> taken{0};
    std::thread game([&] {
        while (!done.load(std::memory_order_acquire)) {
            if (!keys.func_inkey().empty()) taken.fetch_add(1, std::memory_order_release);
        }
    });
    int stored = 0;
    for (auto _ : state) {
        keyboard.sdl_key_down('a', 'a');
        keyboard.sdl_key_up('a');
        ++stored;
        while (taken.load(std::memory_order_acquire) != stored) {
        }
    }
    done.store(true, std::memory_order_release);
    life.request_stop();  // ends the last wait at once
    game.join();
}
BENCHMARK(KeyStoredToRead)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace newcomer
