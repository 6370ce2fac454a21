// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/spoken_asks.h"

#include <regex>

namespace newcomer::testing {

// Judges from a message's text alone whether it asks something of the player. The whole text must
// match: "Sound, 2 of 5" gives {2, 5}, and a label may itself hold commas. Prompts and answers are
// compared exactly, case included.
std::optional<std::pair<int, int>> highlight_of(const std::string& text) {
    static const std::regex pattern("^.+, ([0-9]+) of ([0-9]+)$");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return std::nullopt;
    return std::pair{std::stoi(match[1]), std::stoi(match[2])};
}

bool is_prompt(const std::string& text) {
    return text == "PRESS ANY KEY" || text == "Press any key to continue" || text == "QUIT (Y/N)";
}

bool asks_the_player(const std::string& text) {
    return highlight_of(text) || is_prompt(text) || text == "Yes, No" || text == "OK";
}

}  // namespace newcomer::testing
