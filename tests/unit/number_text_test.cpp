// SPDX-License-Identifier: GPL-2.0-or-later
// The text form of numbers that the game prints (its strength) and its exact digits.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/text_screen/number_text.h"

namespace newcomer {
namespace {

TEST(FuncStr, PinnedTexts) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        // Whole numbers: a blank or a minus in front, no point.
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {12.0f, " 12"},
        {-3.0f, "-3"},
        {1.0f, " 1"},
        {100.0f, " 100"},
        {1234567.0f, " 1234567"},
        {-9999999.0f, "-9999999"},
        // Fractions: no zero before the point.
        {0.5f, " .5"},
        {-0.5f, "-.5"},
        {0.1f, " .1"},
        {2.5f, " 2.5"},
        {-12.75f, "-12.75"},
        {3.14159265f, " 3.141593"},
        {0.99999994f, " .9999999"},
        {1e-7f, " .0000001"},
        {1.5e-6f, " .0000015"},
        // Large and small: the exponent form, two exponent digits.
        {25000000.0f, " 2.5E+07"},
        {10000000.0f, " 1E+07"},
        {12345678.0f, " 1.234568E+07"},
        {-25000000.0f, "-2.5E+07"},
        {1e-8f, " 1E-08"},
        {1.5e-7f, " 1.5E-07"},
        {-2.5e-9f, "-2.5E-09"},
        {3.0e38f, " 3E+38"},
        {std::numeric_limits<float>::max(), " 3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(func_str(c.value), c.text) << "value " << c.value;
    }
}

TEST(FuncStr, NonFiniteValuesDoNotCrash) {
    EXPECT_EQ(func_str(std::numeric_limits<float>::infinity()), " INF");
    EXPECT_EQ(func_str(-std::numeric_limits<float>::infinity()), "-INF");
    const std::string nan = func_str(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(nan.find("NAN"), std::string::npos) << nan;
}

}  // namespace
}  // namespace newcomer
