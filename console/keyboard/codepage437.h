// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Unicode form of each character of code page 437, the IBM PC character set: the keyboard
// turns a typed character back into its PC code with it, and the narration tells the screen's
// characters by it.

#include <array>
#include <cstdint>
#include <optional>

namespace newcomer {

// The graphic symbols stand at 1-31 and 127 (the PC shows them for those codes); 0 and 255 are
// blanks, U+0020.
extern const std::array<std::uint16_t, 256> codepage437_to_unicode16;

// The first code whose Unicode form is `unicode`, if any.
std::optional<std::uint8_t> codepage437_from_unicode(std::uint32_t unicode);

}  // namespace newcomer
