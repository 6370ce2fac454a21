// SPDX-License-Identifier: GPL-2.0-or-later
// The scaler's arithmetic: nearest neighbour at whole multiples and at odd sizes (a single
// pixel, one more than the picture, far larger), only the changed part scaled again, and window
// pixels mapped back to picture pixels.

#include "console/window/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/render_fixture.h"

namespace newcomer {
namespace {

using testing::PixelBuffer;

// A picture whose every pixel differs from every other: its value names its place.
PixelBuffer numbered_picture(PixelSize size) {
    PixelBuffer picture(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            picture.set(x, y, static_cast<std::uint32_t>(y * size.width + x));
    }
    return picture;
}

std::string describe(PixelSize picture, PixelRect shown) {
    return std::to_string(picture.width) + "x" + std::to_string(picture.height) + " shown as " +
           std::to_string(shown.width) + "x" + std::to_string(shown.height) + "+" +
           std::to_string(shown.x) + "+" + std::to_string(shown.y);
}

// The picture column shown by each window column of a row (or row of a column) as runs of
// equal columns: their picture columns and their lengths.
struct Runs {
    std::vector<int> sources;
    std::vector<int> lengths;
};

Runs runs_of(const std::vector<int>& sources) {
    Runs runs;
    for (const int s : sources) {
        if (!runs.sources.empty() && runs.sources.back() == s) {
            ++runs.lengths.back();
        } else {
            runs.sources.push_back(s);
            runs.lengths.push_back(1);
        }
    }
    return runs;
}

constexpr std::uint32_t kBar = 0xFEDCBA;  // what the window holds outside the shown picture

struct ScaleCase {
    PixelSize picture;
    PixelSize window;
    PixelRect shown;
};

const ScaleCase kScaleCases[] = {
    {{640, 400}, {640, 400}, {0, 0, 640, 400}},        // unscaled
    {{640, 400}, {1280, 800}, {0, 0, 1280, 800}},      // 2 x
    {{640, 400}, {1920, 1200}, {0, 0, 1920, 1200}},    // 3 x
    {{640, 400}, {2560, 1600}, {0, 0, 2560, 1600}},    // 4 x
    {{64, 40}, {330, 210}, {5, 5, 320, 200}},          // 5 x, inside bars
    {{640, 400}, {1280, 960}, {0, 0, 1280, 960}},      // 4:3 at 2 x: rows 2.4 times
    {{640, 400}, {1920, 1080}, {96, 0, 1728, 1080}},   // 2.7 times
    {{640, 400}, {641, 401}, {0, 0, 641, 401}},        // one pixel more
    {{640, 400}, {5000, 3000}, {100, 0, 4800, 3000}},  // far larger
    {{1, 1}, {641, 401}, {120, 0, 401, 401}},          // a single pixel, enlarged
    {{1, 1}, {1, 1}, {0, 0, 1, 1}},                    // a single pixel
    {{641, 401}, {1, 1}, {0, 0, 1, 1}},                // shrunk to a single pixel
    {{641, 401}, {640, 400}, {0, 0, 640, 400}},        // one pixel less
};

TEST(PictureScaler, EveryWindowPixelShowsOnePicturePixelInEvenRuns) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(describe(c.picture, c.shown));
        PixelBuffer picture = numbered_picture(c.picture);
        PixelBuffer window(c.window.width, c.window.height, 0, 0, kBar);
        PictureScaler scaler;
        scaler.prepare(c.picture, c.shown);
        EXPECT_EQ(scaler.unscaled(),
                  c.picture.width == c.shown.width && c.picture.height == c.shown.height);
        const PixelRect written = scaler.scale(
            picture.target(), {0, 0, c.picture.width, c.picture.height}, window.target());
        ASSERT_EQ(written, c.shown);

        // The bars are untouched.
        ASSERT_TRUE(std::count(window.pixels.begin(), window.pixels.end(), kBar) ==
                    static_cast<std::ptrdiff_t>(c.window.width * c.window.height -
                                                c.shown.width * c.shown.height));

        // Every shown pixel shows the picture pixel of its column's and its row's source, and
        // the sources go through the picture in order, each the same number of window pixels
        // give or take one: no picture pixel is drawn wider than another by more than one.
        std::vector<int> cols(static_cast<std::size_t>(c.shown.width));
        std::vector<int> rows(static_cast<std::size_t>(c.shown.height));
        for (int x = 0; x < c.shown.width; ++x) {
            const auto value = window.at(c.shown.x + x, c.shown.y);
            cols[static_cast<std::size_t>(x)] = static_cast<int>(value) % c.picture.width;
        }
        for (int y = 0; y < c.shown.height; ++y) {
            const auto value = window.at(c.shown.x, c.shown.y + y);
            rows[static_cast<std::size_t>(y)] = static_cast<int>(value) / c.picture.width;
        }
        for (int y = 0; y < c.shown.height; ++y) {
            for (int x = 0; x < c.shown.width; ++x) {
                const auto expected =
                    static_cast<std::uint32_t>(rows[static_cast<std::size_t>(y)] * c.picture.width +
                                               cols[static_cast<std::size_t>(x)]);
                ASSERT_EQ(window.at(c.shown.x + x, c.shown.y + y), expected) << x << "," << y;
            }
        }
        for (const auto& [sources, shown_length, picture_length] :
             {std::tuple{cols, c.shown.width, c.picture.width},
              std::tuple{rows, c.shown.height, c.picture.height}}) {
            const Runs runs = runs_of(sources);
            ASSERT_TRUE(std::is_sorted(runs.sources.begin(), runs.sources.end()));
            const auto [shortest, longest] =
                std::minmax_element(runs.lengths.begin(), runs.lengths.end());
            EXPECT_LE(*longest - *shortest, 1);
            if (shown_length >= picture_length) {
                // Enlarged: every picture pixel is shown, N or N + 1 times.
                EXPECT_EQ(static_cast<int>(runs.sources.size()), picture_length);
                EXPECT_EQ(*shortest, shown_length / picture_length);
            }
        }
    }
}

TEST(PictureScaler, SampledBackAtTheCentresOfItsPixelsGivesThePicture) {
    for (const ScaleCase& c : kScaleCases) {
        if (c.shown.width < c.picture.width || c.shown.height < c.picture.height) continue;
        SCOPED_TRACE(describe(c.picture, c.shown));
        PixelBuffer picture = numbered_picture(c.picture);
        PixelBuffer window(c.window.width, c.window.height);
        PictureScaler scaler;
        scaler.prepare(c.picture, c.shown);
        scaler.scale(picture.target(), {0, 0, c.picture.width, c.picture.height}, window.target());
        for (int y = 0; y < c.picture.height; ++y) {
            const int wy = c.shown.y + (2 * y + 1) * c.shown.height / (2 * c.picture.height);
            for (int x = 0; x < c.picture.width; ++x) {
                const int wx = c.shown.x + (2 * x + 1) * c.shown.width / (2 * c.picture.width);
                ASSERT_EQ(window.at(wx, wy), picture.at(x, y)) << x << "," << y;
                ASSERT_EQ(scaler.picture_point(wx, wy), (std::pair{x, y}));
            }
        }
    }
}

TEST(PictureScaler, WholeMultiplesAreSquaresOfNByN) {
    for (int n = 1; n <= 6; ++n) {
        const PixelSize size{13, 7};  // odd, so four-pixel steps leave some over
        PixelBuffer picture = numbered_picture(size);
        PixelBuffer window(size.width * n, size.height * n);
        PictureScaler scaler;
        scaler.prepare(size, {0, 0, size.width * n, size.height * n});
        scaler.scale(picture.target(), {0, 0, size.width, size.height}, window.target());
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x)
                ASSERT_EQ(window.at(x, y), picture.at(x / n, y / n)) << n << ": " << x << "," << y;
        }
    }
}

TEST(PictureScaler, OnlyTheChangedPartIsScaledAgain) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(describe(c.picture, c.shown));
        PixelBuffer picture = numbered_picture(c.picture);
        PixelBuffer window(c.window.width, c.window.height, 0, 0, kBar);
        PictureScaler scaler;
        scaler.prepare(c.picture, c.shown);
        const PixelRect all{0, 0, c.picture.width, c.picture.height};
        scaler.scale(picture.target(), all, window.target());

        // A block in the middle of the picture changes, and only it is scaled again.
        const PixelRect changed{c.picture.width / 3, c.picture.height / 4,
                                std::max(1, c.picture.width / 5),
                                std::max(1, c.picture.height / 3)};
        for (int y = changed.y; y < changed.y + changed.height; ++y) {
            for (int x = changed.x; x < changed.x + changed.width; ++x)
                picture.set(x, y, 0x1000000u + picture.at(x, y));
        }
        const PixelBuffer before = window;
        const PixelRect written = scaler.scale(picture.target(), changed, window.target());

        PixelBuffer whole(c.window.width, c.window.height, 0, 0, kBar);
        scaler.scale(picture.target(), all, whole.target());
        EXPECT_EQ(window, whole) << "the window differs from the whole picture scaled afresh";
        // Nothing outside the rectangle it reports was written, and everything in it shows a
        // changed picture pixel.
        for (int y = 0; y < c.window.height; ++y) {
            for (int x = 0; x < c.window.width; ++x) {
                if (written.contains(x, y)) {
                    ASSERT_GE(window.at(x, y), 0x1000000u) << x << "," << y;
                } else {
                    ASSERT_EQ(window.at(x, y), before.at(x, y)) << x << "," << y;
                }
            }
        }
    }
}

TEST(PictureScaler, EmptyAreasAndPicturesDrawNothing) {
    PixelBuffer picture = numbered_picture({640, 400});
    PixelBuffer window(1280, 800, 0, 0, kBar);
    PictureScaler scaler;
    EXPECT_TRUE(scaler.scale(picture.target(), {0, 0, 640, 400}, window.target()).empty());
    EXPECT_FALSE(scaler.picture_point(0, 0));
    scaler.prepare({640, 400}, {0, 0, 1280, 800});
    EXPECT_TRUE(scaler.scale(picture.target(), {}, window.target()).empty());
    EXPECT_TRUE(scaler.scale(picture.target(), {700, 0, 10, 10}, window.target()).empty());
    EXPECT_FALSE(scaler.picture_point(1280, 0));
    EXPECT_FALSE(scaler.picture_point(-1, 0));
    scaler.prepare({0, 0}, {0, 0, 1280, 800});
    EXPECT_TRUE(scaler.scale(picture.target(), {0, 0, 640, 400}, window.target()).empty());
    EXPECT_EQ(std::count(window.pixels.begin(), window.pixels.end(), kBar), 1280 * 800);
}

}  // namespace
}  // namespace newcomer
