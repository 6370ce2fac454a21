// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A fixed-size table of the game, indexed from 0 by a game number.
//
// The game's indices are single-precision numbers: an index is rounded to the nearest whole
// number, halves to the even neighbour (2.5 addresses element 2, 3.5 element 4). An index
// outside the table raises "Subscript out of range" and neither reads nor writes an element.

#include <array>
#include <cmath>
#include <cstddef>

#include "services/core/lifecycle.h"

namespace newcomer {

template <class T, std::size_t N>
class Table {
  public:
    static constexpr std::size_t size() { return N; }

    // The element at `index`, or nullptr after raising error 9 when it is out of bounds.
    T* at(Lifecycle& life, double index) {
        const auto slot = slot_of(index);
        if (slot >= N) {
            life.error(ErrorNumber::subscript_out_of_range);
            return nullptr;
        }
        return &items_[slot];
    }

    // Stores `value` at `index`; false (after error 9) when the index is out of bounds.
    bool set(Lifecycle& life, double index, T value) {
        T* item = at(life, index);
        if (item == nullptr) return false;
        *item = std::move(value);
        return true;
    }

    // The element at `index`, or an empty one when it is out of bounds; raises nothing.
    T value_or_empty(double index) const {
        const auto slot = slot_of(index);
        return slot < N ? items_[slot] : T{};
    }

    // Direct access by a whole index, for code that already knows it is in bounds (tests).
    const T& operator[](std::size_t slot) const { return items_[slot]; }

  private:
    // Index N stands for every index outside the table (negative, too large or not a number).
    static std::size_t slot_of(double index) {
        const double whole = std::nearbyint(index);  // the default rounding: halves to even
        if (!(whole >= 0.0) || whole >= static_cast<double>(N)) return N;
        return static_cast<std::size_t>(whole);
    }

    std::array<T, N> items_{};
};

}  // namespace newcomer
