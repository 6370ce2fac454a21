// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Counts the allocations the benchmark program makes (every form of operator new), so that a
// benchmark can report how many a frame makes. Any thread.

#include <cstdint>

namespace newcomer::bench {

// Allocations through operator new since the program started.
std::uint64_t allocations();

}  // namespace newcomer::bench
