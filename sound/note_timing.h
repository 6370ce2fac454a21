// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How long notes and rests last.

#include <cstdint>

namespace newcomer {

// A note of length `k` (1 whole, 4 quarter ... 64) at `tempo` quarter notes per minute.
inline double note_length_s(double tempo, double k) {
    return 60 / tempo * 4 / k;
}

// Each dot adds half of what the previous one added: 1.5 d, 1.75 d, ...
inline double dotted_s(double length_s, std::uint64_t dots) {
    double added = length_s;
    // Past a few thousand dots the addition has long underflowed to zero.
    for (std::uint64_t i = 0; i < dots && added != 0; ++i) {
        added /= 2;
        length_s += added;
    }
    return length_s;
}

}  // namespace newcomer
