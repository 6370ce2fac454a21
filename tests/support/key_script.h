// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Scripts of answers for the game's menus and prompts, put together from smaller ones.

#include <string>
#include <vector>

namespace newcomer::testing {

using Script = std::vector<std::string>;

// `a` followed by `b`.
inline Script operator+(Script a, const Script& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// `s` played `n` times in a row.
inline Script times(int n, const Script& s) {
    Script all;
    for (int i = 0; i < n; ++i)
        all = all + s;
    return all;
}

}  // namespace newcomer::testing
