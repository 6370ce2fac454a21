// SPDX-License-Identifier: GPL-2.0-or-later
// The renderer on SDL's dummy video driver (an off-screen surface, no window): the window size
// for both screen widths, Alt+Enter without full-screen modes, and the display hand-off with the
// game thread re-creating the screen while frames are drawn.

#include "console/window/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "console/window/cell_painter.h"
#include "console/window/glyphs.h"
#include "console/window/message_box_view.h"
#include "services/core/lifecycle.h"
#include "services/core/low_memory.h"
#include "tests/support/poll_until.h"
#include "tests/support/render_fixture.h"

namespace newcomer {
namespace {

using testing::PixelBuffer;

class RendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        screen.sub_screen(0, 0, 0, 0, 0, 1);  // the 80 x 25 start-up screen
        renderer.start();
    }
    void TearDown() override {
        renderer.stop();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The window's picture as it is now.
    static PixelBuffer window_picture() {
        SDL_Surface* surface = SDL_GetVideoSurface();
        PixelBuffer picture(surface->w, surface->h);
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                picture.set(x, y, row[x] & 0xFFFFFF);
        }
        return picture;
    }

    void print_at(int row, int col, std::string_view text) {
        screen.sub_locate(row, col, 0, 0, 0, 3);
        screen.sub_print(text, false);
    }

    Lifecycle life;
    LowMemory cmem;
    DisplayHandoff handoff;
    TextScreen screen{life, cmem, handoff};
    WindowState window;
    MessageBoxView box{life.box};
    Renderer renderer{screen, handoff, window, box};
};

TEST_F(RendererTest, TheWindowIs640By400ForBothScreenWidths) {
    EXPECT_EQ(SDL_GetVideoSurface(), nullptr);  // no window before the first frame
    renderer.display();
    SDL_Surface* surface = SDL_GetVideoSurface();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, 640);
    EXPECT_EQ(surface->h, 400);
    EXPECT_EQ(surface->flags & SDL_FULLSCREEN, 0u);

    print_at(25, 1, "Press any key to continue");
    renderer.display();
    EXPECT_EQ(testing::read_text(window_picture(), 0, 24 * 16, 25), "Press any key to continue");

    screen.sub_width(0, 40, 0, 1);
    print_at(1, 1, "A");
    renderer.display();
    surface = SDL_GetVideoSurface();
    EXPECT_EQ(surface->w, 640);
    EXPECT_EQ(surface->h, 400);
    // At 40 columns "A" is 16 pixels wide: every glyph pixel twice.
    const PixelBuffer picture = window_picture();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool set = charset8x16['A' * 128 + y * 8 + x / 2] != 0;
            ASSERT_EQ(picture.at(x, y), set ? 0xAAAAAAu : 0x000000u) << x << "," << y;
        }
    }
    // The old 80-column text is gone.
    EXPECT_EQ(testing::read_text(picture, 0, 24 * 16, 25), std::string(25, ' '));
}

TEST_F(RendererTest, AltEnterWithoutFullScreenModesLeavesTheWindow) {
    // The dummy driver takes any size, so SDL names no mode to choose from.
    EXPECT_TRUE(window.modes.empty());
    renderer.display();
    window.full_screen_toggle = 1;
    renderer.display();
    EXPECT_EQ(window.full_screen_toggle, 0);
    EXPECT_EQ(window.full_screen, 0);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
    EXPECT_EQ(SDL_GetVideoSurface()->flags & SDL_FULLSCREEN, 0u);
    EXPECT_EQ(renderer.offset_x(), 0);
    EXPECT_EQ(renderer.offset_y(), 0);
}

TEST_F(RendererTest, TheGameThreadReCreatesTheScreenThroughTheHandOff) {
    print_at(3, 1, "OLD TEXT");
    renderer.display();
    handoff.lock_display_required.store(1);

    // The game thread changes the width; it waits for the renderer's grant.
    std::atomic<bool> done{false};
    std::thread game([&] {
        screen.sub_width(0, 40, 0, 1);
        print_at(2, 1, "NEW");
        done.store(true);
    });
    const bool granted = testing::poll_until([&] {
        if (done.load()) return true;
        renderer.display();
        return false;
    });
    game.join();
    ASSERT_TRUE(granted);
    renderer.display();

    // Drawn afresh: the new 40-column cells and nothing of the old picture.
    const PixelBuffer picture = window_picture();
    PixelBuffer expected(640, 400);
    CellPainter painter;
    painter.paint(*screen.display_page(), 1, expected.target());
    EXPECT_EQ(screen.display_page()->cols, 40);
    EXPECT_EQ(picture, expected);
}

}  // namespace
}  // namespace newcomer
