// SPDX-License-Identifier: GPL-2.0-or-later
// The cost of the text screen's output operations on the game thread: printing, scrolling,
// clearing, re-creating the screen, and the text form of numbers.

#include <benchmark/benchmark.h>

#include <string>

#include "console/text_screen/number_text.h"
#include "console/text_screen/text_screen.h"

namespace newcomer {
namespace {

struct Screen {
    Lifecycle life;
    LowMemory cmem;
    DisplayHandoff handoff;
    TextScreen screen{life, cmem, handoff};

    explicit Screen(int columns) {
        screen.sub_screen(0, 0, 0, 0, 0, 1);
        screen.sub_width(0, columns, 0, 1);
    }
};

// One character at a time along the lines, wrapping and scrolling as it goes.
void BM_PrintCharacter(benchmark::State& state) {
    Screen s(40);
    for (auto _ : state)
        s.screen.sub_print("X", false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintCharacter);

// A 38-character line with a new line on the bottom row of the window: every print scrolls.
void BM_PrintLineAndScroll(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    const std::string line(38, '#');
    s.screen.sub_locate(24, 1, 0, 0, 0, 3);
    for (auto _ : state)
        s.screen.sub_print(line, true);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintLineAndScroll)->Arg(40)->Arg(80);

// A line of the game's story text placed with makefit, as every printed item is.
void BM_MakefitAndPrint(benchmark::State& state) {
    Screen s(40);
    const std::string item = "THE HALLWAY STRETCHES NORTH INTO DARK";
    for (auto _ : state) {
        s.screen.makefit(item);
        s.screen.sub_print(item, true);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MakefitAndPrint);

void BM_ClearScreen(benchmark::State& state) {
    Screen s(static_cast<int>(state.range(0)));
    for (auto _ : state)
        s.screen.sub_cls(0, 0, 0);
}
BENCHMARK(BM_ClearScreen)->Arg(40)->Arg(80);

// A width change re-creates all eight pages and blanks the 64 KB of video memory.
void BM_WidthChange(benchmark::State& state) {
    Screen s(80);
    int columns = 40;
    for (auto _ : state) {
        s.screen.sub_width(0, columns, 0, 1);
        columns = columns == 40 ? 80 : 40;
    }
}
BENCHMARK(BM_WidthChange);

void BM_FuncStr(benchmark::State& state) {
    float value = 12.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(func_str(value));
        value += 0.25f;
    }
}
BENCHMARK(BM_FuncStr);

}  // namespace
}  // namespace newcomer
