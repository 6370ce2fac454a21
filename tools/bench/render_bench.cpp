// SPDX-License-Identifier: GPL-2.0-or-later
// The cost of drawing the 40 x 25 play screen: a full redraw, an idle frame (nothing changed),
// and a plain copy of a 640 x 400 32-bit picture in the same run as the yardstick.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "console/window/cell_painter.h"
#include "console/window/palette.h"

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
        painter.invalidate();  // clears the picture and draws every cell
        benchmark::DoNotOptimize(painter.paint(screen.page, 1, target));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCols * kRows);
}
BENCHMARK(BM_FullRedraw);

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

void BM_MemcpyPicture(benchmark::State& state) {
    std::vector<std::uint32_t> from(kWidth * kHeight, 0xAAAAAA);
    std::vector<std::uint32_t> to(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(BM_MemcpyPicture);

}  // namespace
}  // namespace newcomer
