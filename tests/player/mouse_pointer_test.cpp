// SPDX-License-Identifier: GPL-2.0-or-later
// The mouse pointer over the program's window, as the X server shows it: the program's own arrow,
// black outline around white, clear around it, its tip at the pointer's position.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "console/window/pointer_shape.h"
#include "tests/support/player_harness.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFF;

// The shape's pixel: 'X', '.' or ' ' (clear, also outside the drawn rows and columns).
char shape_at(int x, int y) {
    if (y < 0 || y >= static_cast<int>(pointer_shape.size())) return ' ';
    const std::string_view row = pointer_shape[static_cast<std::size_t>(y)];
    return x >= 0 && x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : ' ';
}

// The pointer's picture as rows of 'X' (opaque black), '.' (opaque white), ' ' (clear) and '?'
// (anything else), from its hot spot, over the arrow's 32 x 32 cell.
std::string seen_shape(const XConnection::PointerImage& image) {
    std::ostringstream rows;
    for (int y = 0; y < kPointerSize; ++y) {
        for (int x = 0; x < kPointerSize; ++x) {
            const int ix = image.hot_x - kPointerHotX + x, iy = image.hot_y - kPointerHotY + y;
            const std::uint32_t pixel =
                ix >= 0 && ix < image.width && iy >= 0 && iy < image.height ? image.at(ix, iy) : 0;
            rows << (pixel == kOpaqueBlack   ? 'X'
                     : pixel == kOpaqueWhite ? '.'
                     : (pixel >> 24) == 0    ? ' '
                                             : '?');
        }
        rows << '\n';
    }
    return rows.str();
}

std::string expected_shape() {
    std::ostringstream rows;
    for (int y = 0; y < kPointerSize; ++y) {
        for (int x = 0; x < kPointerSize; ++x)
            rows << shape_at(x, y);
        rows << '\n';
    }
    return rows.str();
}

TEST(MousePointer, OverTheWindowIsTheProgramsArrow) {
    PlayerHarness h;
    ASSERT_TRUE(h.wait_for_window());
    const std::string expected = expected_shape();
    std::string seen = "no pointer picture read";
    // The program sets its pointer as its window opens: look until the server shows it.
    const bool shown = poll_until(
        [&] {
            h.move_pointer(100, 100);
            const auto image = h.pointer_image();
            if (!image) return false;
            seen = seen_shape(*image);
            return seen == expected;
        },
        std::chrono::seconds(20), Player::kPollInterval);
    EXPECT_TRUE(shown) << "expected:\n" << expected << "seen:\n" << seen;
    EXPECT_TRUE(h.close_ends_with_status_zero());
}

}  // namespace
}  // namespace newcomer::testing
