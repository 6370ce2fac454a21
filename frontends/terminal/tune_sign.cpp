// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/tune_sign.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "frontends/terminal/terminal_screen.h"

namespace newcomer {
namespace {

constexpr std::uint8_t kQuaver = 13;  // the PC's character

// The sign's words; `in_full` false: the quaver and the seconds alone.
std::u32string words(int seconds, TerminalCharset charset, bool in_full) {
    std::u32string text;
    if (charset == TerminalCharset::unicode) text = {cell_text(kQuaver, charset).left, U' '};
    std::string said = std::to_string(seconds) + " s";
    if (in_full) said = "The theme tune plays in silence, with no sound device here: " + said;
    for (const char c : said)
        text += static_cast<char32_t>(c);
    return text;
}

std::size_t longest_word(std::u32string_view text) {
    std::size_t longest = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(U' ', at), text.size());
        longest = std::max(longest, end - at);
        at = end + 1;
    }
    return longest;
}

// `text` in lines of at most `width`, broken at spaces; a word wider than that is cut.
std::vector<std::u32string> wrapped(std::u32string_view text, std::size_t width) {
    std::vector<std::u32string> out;
    std::u32string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(U' ', at), text.size());
        std::u32string_view word = text.substr(at, end - at);
        at = end + 1;
        if (word.size() > width) word = word.substr(0, width);
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += U' ';
        line += word;
    }
    if (!line.empty()) out.push_back(line);
    return out;
}

}  // namespace

TuneSign lay_out_tune_sign(int lines, int columns, int seconds, TerminalCharset charset) {
    TuneSign sign;
    int width = 0;
    int room_lines = 0;
    if (lines > kTerminalLines) {
        // Below the page, from its first column.
        sign.line = kTerminalLines;
        width = columns;
        room_lines = lines - kTerminalLines;
    } else if (columns > kTerminalColumns) {
        // Beside it, a blank column away where there is room for one.
        sign.column = columns > kTerminalColumns + 1 ? kTerminalColumns + 1 : kTerminalColumns;
        width = columns - sign.column;
        room_lines = kTerminalLines;
    }
    if (width <= 0) return sign;
    // Where the words are wider than the room, the quaver and the seconds still show that the
    // tune goes on.
    const auto room = static_cast<std::size_t>(width);
    std::u32string text = words(seconds, charset, true);
    if (longest_word(text) > room) text = words(seconds, charset, false);
    sign.lines = wrapped(text, room);
    if (static_cast<int>(sign.lines.size()) > room_lines)
        sign.lines.resize(static_cast<std::size_t>(room_lines));
    return sign;
}

}  // namespace newcomer
