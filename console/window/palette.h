// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's built-in 256-colour palette (0xRRGGBB). Entries 0-15 are the sixteen colours of
// the PC colour text screen; the rest follow the VGA's power-on palette. Read-only, so both
// threads may use it.

#include <array>
#include <cstdint>

namespace newcomer {

extern const std::array<std::uint32_t, 256> palette_256;

}  // namespace newcomer
