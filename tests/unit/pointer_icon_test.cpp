// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse pointer's arrow and the window icon's BMP. The arrow as the X server shows it over
// the window: tests/player/mouse_pointer_test.cpp.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string_view>

#include "console/window/palette.h"
#include "console/window/pointer_shape.h"
#include "console/window/sdl_owners.h"
#include "console/window/window_icon.h"

namespace newcomer {
namespace {

// Checks the two built-in pictures against the rules their users depend on. The arrow is read as
// text through shape_at(), which answers with a clear pixel outside the stored rows, so the
// shape's border needs no special case. The icon is decoded by SDL from memory and compared pixel
// by pixel with its text drawing and the palette.
char shape_at(int x, int y) {
    if (y < 0 || y >= static_cast<int>(pointer_shape.size())) return ' ';
    const std::string_view row = pointer_shape[static_cast<std::size_t>(y)];
    return x >= 0 && x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : ' ';
}

TEST(Pointer, ArrowIsTwelveByTwentyOneWithABlackOutlineAroundWhite) {
    int width = 0;
    for (const std::string_view row : pointer_shape) {
        width = std::max(width, static_cast<int>(row.size()));
        EXPECT_EQ(row.find_first_not_of("X. "), std::string_view::npos) << row;
    }
    EXPECT_EQ(width, 12);
    EXPECT_EQ(pointer_shape.size(), 21u);
    EXPECT_EQ(shape_at(kPointerHotX, kPointerHotY), 'X');  // the hot spot is the tip
    // Every white pixel is enclosed: its neighbours are white or outline, never clear.
    for (int y = 0; y < 21; ++y) {
        for (int x = 0; x < 12; ++x) {
            // A white pixel in column 11 would fail, because shape_at(12, y) is clear. Diagonal
            // neighbours are not checked.
            if (shape_at(x, y) != '.') continue;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                EXPECT_NE(shape_at(x + dx, y + dy), ' ') << x << "," << y;
            }
        }
    }
}

TEST(WindowIcon, LoadsAsA32By32EightBitPictureInTheTextColours) {
    // The final 1 makes SDL close the memory stream, even when loading fails; SurfacePtr holds the
    // loaded surface.
    SurfacePtr icon(SDL_LoadBMP_RW(
        SDL_RWFromConstMem(window_icon_bmp.data(), static_cast<int>(window_icon_bmp.size())), 1));
    ASSERT_NE(icon, nullptr) << SDL_GetError();
    EXPECT_EQ(icon->w, kIconSize);
    EXPECT_EQ(icon->h, kIconSize);
    ASSERT_EQ(icon->format->BitsPerPixel, 8);
    ASSERT_NE(icon->format->palette, nullptr);
    for (int y = 0; y < kIconSize; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface's rows may be padded.
        const auto* row = static_cast<const std::uint8_t*>(icon->pixels) + y * icon->pitch;
        for (int x = 0; x < kIconSize; ++x) {
            const char digit =
                window_icon_picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            // Digits above 9 are capital letters: 'C' gives 'C' - 'A' + 10 = 12.
            const int number = digit <= '9' ? digit - '0' : digit - 'A' + 10;
            ASSERT_EQ(row[x], number) << x << "," << y;
            const SDL_Color colour = icon->format->palette->colors[row[x]];
            const std::uint32_t rgb =
                static_cast<std::uint32_t>(colour.r << 16 | colour.g << 8 | colour.b);
            EXPECT_EQ(rgb, palette_256[static_cast<std::size_t>(number)]) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace newcomer
