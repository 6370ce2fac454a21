// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One string made of several pieces, for the program's messages. (GCC 12 at -O3 reports a
// false -Wrestrict for a literal added to a temporary string, so messages are joined instead.)

#include <initializer_list>
#include <string>
#include <string_view>

namespace newcomer {

inline std::string joined(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces)
        text += piece;
    return text;
}

}  // namespace newcomer
