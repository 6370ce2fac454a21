// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads the window dumps that `xwd` writes: the header (always most significant byte first),
// the window name, the colour map and a ZPixmap image of 8, 16, 24 or 32 bits per pixel in
// either byte order, for true-colour, direct-colour and colour-map visuals.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "tests/support/picture.h"

namespace newcomer::testing {

struct XwdError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct XwdImage {
    std::string window_name;
    Picture picture;
};

// Throws XwdError when the bytes are not a complete dump of a supported kind.
XwdImage read_xwd(std::span<const std::uint8_t> bytes);

}  // namespace newcomer::testing
