// SPDX-License-Identifier: GPL-2.0-or-later
// Where the page's picture goes in a window or full-screen mode: its shape (square or 4:3), the
// largest centred rectangle of that shape, the largest whole scale that fits, and the smallest
// window that shows it whole.

#include "console/window/picture_fit.h"

#include <gtest/gtest.h>

namespace newcomer {
namespace {

TEST(PictureFit, ShownSizeIsThePictureOrFourByThreeOfItsWidth) {
    struct Case {
        PixelSize picture;
        Aspect aspect;
        PixelSize expected;
    };
    const Case cases[] = {
        {{640, 400}, Aspect::square, {640, 400}},
        {{640, 400}, Aspect::four_by_three, {640, 480}},
        {{640, 200}, Aspect::four_by_three, {640, 480}},  // the pixel screen of mode 2
        {{640, 602}, Aspect::four_by_three, {640, 480}},  // 43 rows: squeezed
        {{641, 401}, Aspect::four_by_three, {641, 481}},  // 480.75 rounds up
        {{1, 1}, Aspect::four_by_three, {1, 1}},          // never less than a pixel
        {{0, 0}, Aspect::four_by_three, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_size(c.picture, c.aspect), c.expected)
            << c.picture.width << "x" << c.picture.height;
    }
}

TEST(PictureFit, LargestCentredRectangleOfThePicturesShape) {
    struct Case {
        PixelSize area;
        PixelSize picture;
        Aspect aspect;
        PixelRect expected;
    };
    const Case cases[] = {
        {{640, 400}, {640, 400}, Aspect::square, {0, 0, 640, 400}},
        {{1280, 800}, {640, 400}, Aspect::square, {0, 0, 1280, 800}},
        {{1920, 1200}, {640, 400}, Aspect::square, {0, 0, 1920, 1200}},
        {{640, 480}, {640, 400}, Aspect::four_by_three, {0, 0, 640, 480}},
        {{1280, 960}, {640, 400}, Aspect::four_by_three, {0, 0, 1280, 960}},
        // Bars left and right, or above and below.
        {{1920, 1080}, {640, 400}, Aspect::square, {96, 0, 1728, 1080}},
        {{1920, 1080}, {640, 400}, Aspect::four_by_three, {240, 0, 1440, 1080}},
        {{1024, 768}, {640, 400}, Aspect::square, {0, 64, 1024, 640}},
        {{1000, 700}, {640, 400}, Aspect::square, {0, 37, 1000, 625}},
        {{640, 400}, {640, 400}, Aspect::four_by_three, {53, 0, 533, 400}},
        // Odd sizes: a single pixel, one pixel more than the picture both ways, and far larger.
        {{1, 1}, {640, 400}, Aspect::square, {0, 0, 1, 1}},
        {{641, 401}, {640, 400}, Aspect::square, {0, 0, 641, 401}},
        {{5000, 3000}, {640, 400}, Aspect::square, {100, 0, 4800, 3000}},
        {{5000, 3000}, {640, 400}, Aspect::four_by_three, {500, 0, 4000, 3000}},
        {{641, 401}, {1, 1}, Aspect::square, {120, 0, 401, 401}},
        {{1, 5000}, {640, 400}, Aspect::square, {0, 2499, 1, 1}},
        // Nothing to show, or nowhere to show it.
        {{0, 0}, {640, 400}, Aspect::square, {}},
        {{640, 400}, {0, 0}, Aspect::square, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fit_picture(c.area, c.picture, c.aspect), c.expected)
            << c.picture.width << "x" << c.picture.height << " in " << c.area.width << "x"
            << c.area.height << (c.aspect == Aspect::square ? " square" : " 4:3");
    }
}

TEST(PictureFit, LargestWholeScaleThatFits) {
    struct Case {
        PixelSize area;
        Aspect aspect;
        int expected;
    };
    const Case cases[] = {
        {{1920, 1080}, Aspect::square, 2},        {{1920, 1200}, Aspect::square, 3},
        {{1920, 1080}, Aspect::four_by_three, 2}, {{2560, 1600}, Aspect::square, 4},
        {{1024, 768}, Aspect::square, 1},         {{639, 400}, Aspect::square, 0},
        {{640, 479}, Aspect::four_by_three, 0},   {{0, 0}, Aspect::square, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(largest_scale(c.area, {640, 400}, c.aspect), c.expected)
            << c.area.width << "x" << c.area.height;
    }
}

TEST(PictureFit, NoWindowSideSmallerThanTheShownPicture) {
    struct Case {
        PixelSize window;
        Aspect aspect;
        PixelSize expected;
    };
    const Case cases[] = {
        {{150, 90}, Aspect::square, {640, 400}},          // dragged down
        {{150, 90}, Aspect::four_by_three, {640, 480}},   // 4:3 needs more height
        {{300, 900}, Aspect::square, {640, 900}},         // each side on its own
        {{1600, 120}, Aspect::square, {1600, 400}},       //
        {{640, 400}, Aspect::four_by_three, {640, 480}},  // the square 1x is too low at 4:3
        {{640, 400}, Aspect::square, {640, 400}},         // already large enough
        {{1920, 1080}, Aspect::four_by_three, {1920, 1080}},
        {{0, 0}, Aspect::square, {640, 400}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(at_least_shown_size(c.window, {640, 400}, c.aspect), c.expected)
            << c.window.width << "x" << c.window.height;
    }
}

}  // namespace
}  // namespace newcomer
