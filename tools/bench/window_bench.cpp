// SPDX-License-Identifier: GPL-2.0-or-later
// The renderer itself, on SDL's off-screen dummy video driver: frames of a window the player
// has just resized, each with one changed cell, and how many allocations such a frame makes.
// Resizing allocates (the window's surface, the scaler's maps); the frames after it must not.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "tests/support/window_rig.h"
#include "tools/bench/allocation_counter.h"

namespace newcomer {
namespace {

void BM_FramesAfterResize(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        testing::WindowRig rig;
        TextScreen& screen = rig.screen;
        Renderer& renderer = rig.renderer;
        screen.sub_screen(0, 0, 0, 0, 0, 1);
        screen.sub_width(0, 40, 0, 1);
        renderer.start();
        renderer.display();
        // The player drags the window to full HD size.
        const std::uint64_t before_resize = bench::allocations();
        renderer.window_resized(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        renderer.display();
        state.counters["allocations_of_the_resize"] =
            static_cast<double>(bench::allocations() - before_resize);

        const std::uint64_t before = bench::allocations();
        std::int64_t frames = 0;
        char letter = 'A';
        for (auto _ : state) {
            screen.sub_locate(12, 20, 0, 0, 0, 3);
            screen.sub_print(std::string_view(&letter, 1), false);
            letter = letter == 'Z' ? 'A' : static_cast<char>(letter + 1);
            renderer.display();
            ++frames;
        }
        // Printing itself makes no allocation either, so every one counted is a frame's.
        state.counters["allocations_per_frame"] =
            static_cast<double>(bench::allocations() - before) / static_cast<double>(frames);
        renderer.stop();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_FramesAfterResize)->ArgNames({"w", "h"})->Args({1920, 1080});

}  // namespace
}  // namespace newcomer
