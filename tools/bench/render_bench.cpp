// SPDX-License-Identifier: GPL-2.0-or-later
// The cost of drawing the 40 x 25 play screen: a full frame at the window's own 640 x 400 and
// scaled into larger windows, an idle frame (nothing changed), one changed cell, each against a
// plain copy of a picture of the same size in the same run as the yardstick.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "console/window/cell_painter.h"
#include "console/window/palette.h"
#include "console/window/picture_fit.h"
#include "console/window/picture_scaler.h"

namespace newcomer {
namespace {

constexpr int kCols = 40;
constexpr int kRows = 25;
constexpr int kWidth = 640;
constexpr int kHeight = 400;

// A 40-column page full of text in several colours, as the play screen is.
struct PlayScreen {
    img_struct page;

    PlayScreen() {
        page.cols = kCols;
        page.rows = kRows;
        page.font_id = 17;
        page.own_cells = std::make_unique<std::atomic<std::uint8_t>[]>(kCols * kRows * 2);
        page.cells = page.own_cells.get();
        for (int i = 0; i < kCols * kRows; ++i) {
            page.cells[2 * i].store(static_cast<std::uint8_t>('A' + i % 26));
            page.cells[2 * i + 1].store(static_cast<std::uint8_t>(i % 2 == 0 ? 0x07 : 0x03));
        }
        for (std::size_t i = 0; i < 16; ++i)
            page.palette[i].store(palette_256[i]);
    }
};

void BM_FullRedraw(benchmark::State& state) {
    PlayScreen screen;
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    const PixelTarget target{pixels.data(), kWidth, kHeight, kWidth, 0, 0};
    CellPainter painter;
    for (auto _ : state) {
        painter.invalidate();  // draws every cell
        benchmark::DoNotOptimize(painter.paint(screen.page, 1, target));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(BM_FullRedraw);

// A full frame in a window of range(0) x range(1) pixels, square pixels (range(2) 0) or 4:3
// (1): every cell drawn into the 640 x 400 picture, which is scaled into the window.
void BM_FullFrameScaled(benchmark::State& state) {
    const PixelSize window{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    const Aspect aspect = state.range(2) == 0 ? Aspect::square : Aspect::four_by_three;
    PlayScreen screen;
    std::vector<std::uint32_t> picture(kWidth * kHeight);
    const PixelTarget picture_target{picture.data(), kWidth, kHeight, kWidth, 0, 0};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(window.width * window.height));
    const PixelTarget target{pixels.data(), window.width, window.height, window.width, 0, 0};
    CellPainter painter;
    PictureScaler scaler;
    scaler.prepare({kWidth, kHeight}, fit_picture(window, {kWidth, kHeight}, aspect));
    for (auto _ : state) {
        painter.invalidate();
        painter.paint(screen.page, 1, picture_target);
        benchmark::DoNotOptimize(scaler.scale(picture_target, painter.drawn_area(), target));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(BM_FullFrameScaled)
    ->ArgNames({"w", "h", "aspect"})
    ->Args({1920, 1200, 0})   // 3 x 640 x 400
    ->Args({1280, 960, 1})    // 4:3, 2 x 640 x 480
    ->Args({1920, 1080, 0});  // a full HD screen: 1728 x 1080, 2.7 times

void BM_IdleFrame(benchmark::State& state) {
    PlayScreen screen;
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    const PixelTarget target{pixels.data(), kWidth, kHeight, kWidth, 0, 0};
    CellPainter painter;
    painter.paint(screen.page, 1, target);
    for (auto _ : state) {
        // Same phases as the frame before: nothing to draw.
        benchmark::DoNotOptimize(painter.paint(screen.page, 1, target));
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(BM_IdleFrame);

void BM_OneCellChanged(benchmark::State& state) {
    PlayScreen screen;
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    const PixelTarget target{pixels.data(), kWidth, kHeight, kWidth, 0, 0};
    CellPainter painter;
    painter.paint(screen.page, 1, target);
    std::uint8_t character = 0;
    for (auto _ : state) {
        screen.page.cells[2 * 500].store(++character, std::memory_order_relaxed);
        benchmark::DoNotOptimize(painter.paint(screen.page, 1, target));
    }
}
BENCHMARK(BM_OneCellChanged);

// The yardstick: a copy of a 32-bit picture of range(0) x range(1) pixels.
void BM_MemcpyPicture(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0) * state.range(1));
    std::vector<std::uint32_t> from(count, 0xAAAAAA);
    std::vector<std::uint32_t> to(count);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), count * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(count) * 4);
}
BENCHMARK(BM_MemcpyPicture)
    ->ArgNames({"w", "h"})
    ->Args({640, 400})
    ->Args({1920, 1200})
    ->Args({1280, 960})
    ->Args({1920, 1080});

}  // namespace
}  // namespace newcomer
