// SPDX-License-Identifier: GPL-2.0-or-later
// The game's tables: indices are rounded halves to even, and an index out of bounds raises
// "Subscript out of range" without reading or writing any element.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/basic_table.h"
#include "services/core/lifecycle.h"

namespace newcomer {
namespace {

TEST(GameTable, IndicesRoundHalvesToEven) {
    const struct {
        double index;
        std::size_t element;
    } cases[] = {{2.5, 2}, {3.5, 4}, {22.5, 22}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {253.4, 253}};
    for (const auto& c : cases) {
        Lifecycle life;
        Table<std::string, 254> table;
        ASSERT_TRUE(table.set(life, c.index, "X")) << c.index;
        EXPECT_EQ(table[c.element], "X") << c.index;
        EXPECT_EQ(table.at(life, c.index), &table[c.element]) << c.index;
        EXPECT_FALSE(life.error_pending()) << c.index;
    }
}

TEST(GameTable, OutOfBoundsRaisesError9AndTouchesNothing) {
    // 9.5 rounds to 10, one past the last element.
    for (const double index : {-0.6, -1.0, 9.5, 10.0, 1e30, std::nan("")}) {
        Lifecycle life;
        Table<float, 10> table;
        table.set(life, 9, 7.0f);
        EXPECT_FALSE(table.set(life, index, 1.0f)) << index;
        EXPECT_EQ(life.pending_error(), 9) << index;
        EXPECT_EQ(table.at(life, index), nullptr) << index;
        for (std::size_t i = 0; i < 9; ++i)
            EXPECT_EQ(table[i], 0.0f);
        EXPECT_EQ(table[9], 7.0f);
    }
}

}  // namespace
}  // namespace newcomer
