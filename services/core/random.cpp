// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/core/random.h"

#include <bit>

#include "services/core/lifecycle.h"

namespace newcomer {

// Keeps a 24-bit state that reseeding alters in part and each draw turns into a fraction. Both
// functions leave it untouched while an error is pending.
void Rng::sub_randomize(Lifecycle& life, double value) {
    if (life.error_pending()) return;
    const std::uint32_t high =
        static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(value) >> 32);
    const std::uint32_t mixed = high ^ (high >> 16);
    rnd_seed = ((mixed & 0xFFFFu) << 8) | (rnd_seed & 0xFFu);
}

float Rng::func_rnd(Lifecycle& life, std::optional<float> n) {
    if (life.error_pending()) return 0;
    const float argument = n.value_or(1.0f);
    if (argument != 0.0f) {
        if (argument < 0.0f) {
            const std::uint32_t bits = std::bit_cast<std::uint32_t>(argument);
            // For -1.0f, 0xBF800000, this gives 0x800000 + 0xBF = 0x8000BF.
            rnd_seed = (bits & 0xFFFFFFu) + (bits >> 24);
        }
        rnd_seed = (rnd_seed * 16598013u + 12820163u) & 0xFFFFFFu;
    }
    // A float holds any 24-bit integer exactly, so the result stays below 1.
    return static_cast<float>(rnd_seed) / 16777216.0f;
}

}  // namespace newcomer
