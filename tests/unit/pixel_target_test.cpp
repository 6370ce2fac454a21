// SPDX-License-Identifier: GPL-2.0-or-later
// The window's pixel helpers: the union of two rectangles, a fill clipped to the picture, and
// the black bars around a picture in a larger window.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/window/pixel_target.h"

namespace newcomer {
namespace {

// Checks rectangle and pixel arithmetic on cases small enough to verify by eye. The drawing tests
// pass a SmallPicture's target() to the code under test, then compare rows() with the expected
// text. That text covers the full pitch, so a write past the right edge shows up as well as a
// wrong shape.
TEST(PixelRects, UnitedHoldsBothAndAnEmptyOneAddsNothing) {
    // One zero side is enough to make a rectangle empty: {50, 50, 0, 9} must not stretch the
    // result towards x 50. In the first case the far edges are 5 + 1 = 6 and 6 + 1 = 7.
    const struct {
        const char* what;
        PixelRect a, b, expected;
    } cases[] = {
        {"apart", {0, 0, 2, 2}, {5, 6, 1, 1}, {0, 0, 6, 7}},
        {"one inside the other", {1, 1, 8, 8}, {2, 3, 1, 1}, {1, 1, 8, 8}},
        {"the first empty", {50, 50, 0, 9}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {"the second empty", {2, 3, 4, 5}, {0, 0, 7, 0}, {2, 3, 4, 5}},
        {"both empty", {}, {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(united(c.a, c.b), c.expected) << c.what;
        EXPECT_EQ(united(c.b, c.a), c.expected) << c.what << ", swapped";
    }
}

// A 6 x 4 picture in a buffer with a wider pitch, as rows of '.', '#' (filled) and the pitch's
// spare pixels, which no fill may touch, as '|'.
class SmallPicture {
  public:
    static constexpr int kWidth = 6, kHeight = 4, kPitch = 8;
    static constexpr std::uint32_t kFilled = 0xFFFFFF, kSpare = 0x123456;

    SmallPicture() : pixels_(kPitch * kHeight, 0x000000) {
        for (int y = 0; y < kHeight; ++y)
            pixels_[y * kPitch + kWidth] = pixels_[y * kPitch + kWidth + 1] = kSpare;
    }
    // The target points into pixels_, so it must not be used after this object is gone.
    PixelTarget target() { return {pixels_.data(), kWidth, kHeight, kPitch, 0, 0}; }
    void fill_all(std::uint32_t colour) { fill(target(), {0, 0, kWidth, kHeight}, colour); }

    std::vector<std::string> rows() const {
        std::vector<std::string> rows;
        for (int y = 0; y < kHeight; ++y) {
            std::string row;
            for (int x = 0; x < kPitch; ++x) {
                const std::uint32_t p = pixels_[y * kPitch + x];
                row += p == kSpare ? '|' : p == kFilled ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

  private:
    std::vector<std::uint32_t> pixels_;
};

TEST(PixelFill, ClippedToThePicture) {
    // {-3, -2, 5, 3} ends before column 2 and row 1, which leaves two pixels of the top row. {7,
    // 0, 3, 4} starts on a spare column, so clipping to the pitch instead of the width would turn
    // '|' into '#'.
    const struct {
        const char* what;
        PixelRect area;
        std::vector<std::string> expected;
    } cases[] = {
        {"inside", {1, 1, 2, 2}, {"......||", ".##...||", ".##...||", "......||"}},
        {"over the top left corner",
         {-3, -2, 5, 3},
         {"##....||", "......||", "......||", "......||"}},
        {"over the right and bottom",
         {4, 2, 9, 9},
         {"......||", "......||", "....##||", "....##||"}},
        {"wholly outside", {7, 0, 3, 4}, {"......||", "......||", "......||", "......||"}},
        {"empty", {2, 2, 0, 1}, {"......||", "......||", "......||", "......||"}},
    };
    for (const auto& c : cases) {
        SmallPicture picture;
        fill(picture.target(), c.area, SmallPicture::kFilled);
        EXPECT_EQ(picture.rows(), c.expected) << c.what;
    }
}

TEST(PixelFill, TheBarsAroundAPictureAreBlackAndThePictureUntouched) {
    SmallPicture picture;
    // A new picture is already black, so without this fill, bars left undrawn would still match.
    picture.fill_all(SmallPicture::kFilled);
    clear_around(picture.target(), {1, 1, 3, 2});
    EXPECT_EQ(picture.rows(),
              (std::vector<std::string>{"......||", ".###..||", ".###..||", "......||"}));
}

}  // namespace
}  // namespace newcomer
