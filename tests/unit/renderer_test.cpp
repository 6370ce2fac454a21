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
#include "tests/support/poll_until.h"
#include "tests/support/render_fixture.h"
#include "tests/support/window_rig.h"

namespace newcomer {
namespace {

using testing::PixelBuffer;

class RendererTest : public ::testing::Test, public testing::WindowRig {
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
    EXPECT_EQ(renderer.picture_point(0, 0), (std::pair{0, 0}));
    EXPECT_EQ(renderer.picture_point(639, 399), (std::pair{639, 399}));
}

// The picture the painter draws of the displayed page at its own size.
PixelBuffer page_picture(TextScreen& screen) {
    PixelBuffer picture(640, 400);
    CellPainter painter;
    painter.paint(*screen.display_page(), 1, picture.target());
    return picture;
}

// Whether `window` shows `picture` scaled into `area` with black around it: each picture pixel
// at the centre of its share of the area, and every window pixel the one picture_point() names.
::testing::AssertionResult shows_scaled(const PixelBuffer& window, const PixelBuffer& picture,
                                        const PixelRect& area, const Renderer& renderer) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int wx = area.x + (2 * x + 1) * area.width / (2 * picture.width);
            const int wy = area.y + (2 * y + 1) * area.height / (2 * picture.height);
            if (window.at(wx, wy) != picture.at(x, y))
                return ::testing::AssertionFailure() << "picture pixel " << x << "," << y;
        }
    }
    for (int y = 0; y < window.height; ++y) {
        for (int x = 0; x < window.width; ++x) {
            const auto point = renderer.picture_point(x, y);
            if (point.has_value() != area.contains(x, y))
                return ::testing::AssertionFailure() << "window pixel " << x << "," << y;
            const std::uint32_t expected = point ? picture.at(point->first, point->second) : 0;
            if (window.at(x, y) != expected)
                return ::testing::AssertionFailure() << "window pixel " << x << "," << y;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(RendererTest, AChosenScaleOrAspectOpensTheWindowLargerWithThePictureFillingIt) {
    const struct {
        WindowSettings settings;
        int width, height;
        PixelRect area;
    } cases[] = {
        {{{}, 2, Aspect::square, false}, 1280, 800, {0, 0, 1280, 800}},
        {{{}, 3, Aspect::square, false}, 1920, 1200, {0, 0, 1920, 1200}},
        {{{}, 1, Aspect::four_by_three, false}, 640, 480, {0, 0, 640, 480}},
        {{{}, 2, Aspect::four_by_three, false}, 1280, 960, {0, 0, 1280, 960}},
        {{{900, 500}, 1, Aspect::square, false}, 900, 500, {50, 0, 800, 500}},  // remembered
    };
    print_at(1, 1, "NEWCOMER");
    print_at(25, 70, "1994");
    for (const auto& c : cases) {
        renderer.choose(c.settings);
        renderer.display();
        SDL_Surface* surface = SDL_GetVideoSurface();
        ASSERT_EQ(surface->w, c.width);
        ASSERT_EQ(surface->h, c.height);
        EXPECT_EQ(renderer.settings().size, (PixelSize{c.width, c.height}));
        EXPECT_TRUE(shows_scaled(window_picture(), page_picture(screen), c.area, renderer))
            << c.width << "x" << c.height;
    }
}

TEST_F(RendererTest, AResizedWindowShowsThePictureScaledWithBlackBarsAndDrawsWhatChanges) {
    print_at(12, 30, "THE WINDOW SIZE CHANGES");
    renderer.display();
    renderer.window_resized(1000, 700);
    renderer.display();
    SDL_Surface* surface = SDL_GetVideoSurface();
    ASSERT_EQ(surface->w, 1000);
    ASSERT_EQ(surface->h, 700);
    EXPECT_EQ(renderer.settings().size, (PixelSize{1000, 700}));
    // 1000 x 625 at y 37: bars of 37 and 38 rows.
    EXPECT_FALSE(renderer.picture_point(0, 36));
    EXPECT_EQ(renderer.picture_point(0, 37), (std::pair{0, 0}));
    EXPECT_EQ(renderer.picture_point(999, 661), (std::pair{639, 399}));
    EXPECT_FALSE(renderer.picture_point(0, 662));

    // A changed cell reaches the scaled window too.
    print_at(13, 30, "AND THE PICTURE FOLLOWS");
    renderer.display();
    EXPECT_TRUE(shows_scaled(window_picture(), page_picture(screen), {0, 37, 1000, 625}, renderer));
    // The size the window already has is nothing to do.
    renderer.window_resized(1000, 700);
    renderer.display();
    EXPECT_EQ(SDL_GetVideoSurface(), surface);
}

TEST_F(RendererTest, AWindowDraggedSmallerThanThePictureIsGrownBackToIt) {
    const struct {
        Aspect aspect;
        PixelSize dragged;
        PixelSize kept;
        PixelRect area;
    } cases[] = {
        {Aspect::square, {150, 90}, {640, 400}, {0, 0, 640, 400}},
        {Aspect::square, {300, 900}, {640, 900}, {0, 250, 640, 400}},
        {Aspect::square, {1600, 120}, {1600, 400}, {480, 0, 640, 400}},
        {Aspect::four_by_three, {150, 90}, {640, 480}, {0, 0, 640, 480}},
        {Aspect::four_by_three, {640, 400}, {640, 480}, {0, 0, 640, 480}},
    };
    print_at(1, 1, "NEWCOMER");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dragged.width) + "x" + std::to_string(c.dragged.height));
        renderer.choose({{}, 2, c.aspect, false});
        renderer.display();
        renderer.window_resized(c.dragged.width, c.dragged.height);
        renderer.display();
        const SDL_Surface* surface = SDL_GetVideoSurface();
        EXPECT_EQ((PixelSize{surface->w, surface->h}), c.kept);
        EXPECT_EQ(renderer.settings().size, c.kept);  // and so remembered
        EXPECT_TRUE(shows_scaled(window_picture(), page_picture(screen), c.area, renderer));
    }
}

TEST_F(RendererTest, TheGameThreadReCreatesTheScreenThroughTheHandOff) {
    print_at(3, 1, "OLD TEXT");
    renderer.display();
    handoff.require();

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
