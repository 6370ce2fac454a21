// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game's random-number generator: a 24-bit linear congruential generator.

#include <cstdint>
#include <optional>

namespace newcomer {

class Lifecycle;

class Rng {
  public:
    // Reseeds bits 8-23 of the state from the upper word of the value's double pattern.
    void sub_randomize(Lifecycle& life, double value);

    // The next draw in [0, 1). Without an argument the generator advances; with 0 the last draw
    // is repeated; a negative argument first resets the state from its single-precision pattern.
    float func_rnd(Lifecycle& life, std::optional<float> n = std::nullopt);

    std::uint32_t rnd_seed = 0x50000;
};

}  // namespace newcomer
