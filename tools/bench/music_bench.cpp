// SPDX-License-Identifier: GPL-2.0-or-later
// Rendering the game's theme tune against copying the same number of bytes.
//
//   build/tools/bench/newcomer_bench --benchmark_filter=Theme

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "sound/macro_parser.h"
#include "tests/support/theme_tune.h"

namespace {

using namespace newcomer;

// Both benchmarks report their throughput over this one size, so their bytes per second compare
// directly.
constexpr std::size_t kThemeBytes = testing::kThemeFrames * kBytesPerFrame;

class Drop final : public TuneOutput {
  public:
    // Takes the samples by rvalue reference but never moves from them. The size counts single
    // samples, so dividing by the samples in a frame gives frames.
    void queue_tune(SampleBuffer&& samples, bool) override {
        benchmark::DoNotOptimize(samples.data());
        frames += samples.size() / kSamplesPerFrame;
    }
    std::size_t frames = 0;
};

void BM_RenderTheme(benchmark::State& state) {
    for (auto _ : state) {
        // Made anew each round: `frames` only adds up, so a reused sink would hold twice the
        // expected count after the second render and fail the check below.
        PlayerSettings settings;
        Drop output;
        MacroParser(settings, output).run(testing::kThemeTune);
        if (output.frames != testing::kThemeFrames) state.SkipWithError("wrong frame count");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kThemeBytes));
}
BENCHMARK(BM_RenderTheme)->Unit(benchmark::kMicrosecond);

void BM_CopyThemeBytes(benchmark::State& state) {
    // Both vectors are filled before the loop, which keeps allocation and first writes to their
    // memory out of the timing.
    std::vector<unsigned char> from(kThemeBytes, 1);
    std::vector<unsigned char> to(kThemeBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kThemeBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kThemeBytes));
}
BENCHMARK(BM_CopyThemeBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
