// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/text_screen/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace newcomer {
namespace {

// The scientific form " d.ddddddE+eee": sign or blank, one digit, the point, six digits, "E",
// the exponent's sign and three exponent digits (14 characters).
constexpr std::size_t kSciLength = 14;
constexpr std::size_t kExponentSign = 10;

}  // namespace

std::string func_str(float x) {
    const double value = x;
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "% .6E", value);
    if (!std::isfinite(value) || length <= 0) {
        // Infinities and not-a-numbers have no digits to count; show them as the C library does.
        return std::string(buffer, static_cast<std::size_t>(length > 0 ? length : 0));
    }
    // Widen a two-digit exponent to three digits.
    std::string sci(buffer, static_cast<std::size_t>(length));
    if (sci.size() == kSciLength - 1) sci.insert(kExponentSign + 1, 1, '0');

    // Significant digits: seven, less the trailing zeros of the mantissa.
    int count = 7;
    for (std::size_t at = 8; at >= 1; --at) {
        if (sci[at] == '.') continue;
        if (sci[at] != '0') break;
        --count;
    }
    if (count == 0) return " 0";

    const int exponent = std::atoi(sci.c_str() + kExponentSign);
    if (exponent <= 6 && exponent - count >= -8) {
        const int decimals = count - exponent - 1 > 0 ? count - exponent - 1 : 0;
        length = std::snprintf(buffer, sizeof buffer, "% .*f", decimals, value);
        std::string fixed(buffer, static_cast<std::size_t>(length));
        // No zero before the point: " .5", "-.5".
        if (fixed.size() > 1 && fixed[1] == '0') fixed.erase(1, 1);
        return fixed;
    }

    std::string text = sci.substr(0, count == 1 ? 2 : static_cast<std::size_t>(count) + 2);
    text += 'E';
    text += sci[kExponentSign];
    text += std::abs(exponent) >= 100 ? sci.substr(kExponentSign + 1) : sci.substr(kSciLength - 2);
    return text;
}

}  // namespace newcomer
