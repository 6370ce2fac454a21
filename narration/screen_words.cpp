// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/screen_words.h"

#include "console/keyboard/codepage437.h"

namespace newcomer {
namespace {

constexpr std::uint16_t kFirstDrawing = 0x2500;  // box drawing, then block elements and shades
constexpr std::uint16_t kLastDrawing = 0x259F;

void append_utf8(std::string& text, std::uint16_t unicode) {
    if (unicode < 0x80) {
        text += static_cast<char>(unicode);
    } else if (unicode < 0x800) {
        text += static_cast<char>(0xC0 | (unicode >> 6));
        text += static_cast<char>(0x80 | (unicode & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (unicode >> 12));
        text += static_cast<char>(0x80 | ((unicode >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (unicode & 0x3F));
    }
}

}  // namespace

bool draws_only(std::uint8_t code) {
    const std::uint16_t unicode = codepage437_to_unicode16[code];
    return unicode >= kFirstDrawing && unicode <= kLastDrawing;
}

void append_word_character(std::string& text, std::uint8_t code) {
    append_utf8(text, draws_only(code) ? std::uint16_t{' '} : codepage437_to_unicode16[code]);
}

std::string words_of(std::span<const std::uint8_t> codes) {
    std::string words;
    bool blank_pending = false;
    for (const std::uint8_t code : codes) {
        const std::size_t before = words.size();
        append_word_character(words, code);
        if (words.size() == before + 1 && words.back() == ' ') {
            words.pop_back();
            blank_pending = !words.empty();
            continue;
        }
        if (blank_pending) {
            words.insert(before, 1, ' ');
            blank_pending = false;
        }
    }
    return words;
}

std::string row_words(std::span<const std::uint8_t> codes) {
    std::string words;
    for (const std::uint8_t code : codes)
        append_word_character(words, code);
    while (!words.empty() && words.back() == ' ')
        words.pop_back();
    return words;
}

}  // namespace newcomer
