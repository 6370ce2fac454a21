// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/screen_words.h"

#include <array>

#include "console/keyboard/codepage437.h"

namespace newcomer {
namespace {

constexpr std::uint16_t kFirstDrawing = 0x2500;  // box drawing, then block elements and shades
constexpr std::uint16_t kLastDrawing = 0x259F;

// Writes the UTF-8 form of `unicode` at `at` (at most 3 bytes); returns where it ends.
char* put_utf8(char* at, std::uint16_t unicode) {
    if (unicode < 0x80) {
        *at++ = static_cast<char>(unicode);
    } else if (unicode < 0x800) {
        *at++ = static_cast<char>(0xC0 | (unicode >> 6));
        *at++ = static_cast<char>(0x80 | (unicode & 0x3F));
    } else {
        *at++ = static_cast<char>(0xE0 | (unicode >> 12));
        *at++ = static_cast<char>(0x80 | ((unicode >> 6) & 0x3F));
        *at++ = static_cast<char>(0x80 | (unicode & 0x3F));
    }
    return at;
}

bool plain_ascii(std::uint8_t code) {
    return code > ' ' && code < 0x7F;
}

// The Unicode form of a character as the words show it: a blank for one that only draws.
std::uint16_t word_unicode(std::uint8_t code) {
    const std::uint16_t unicode = codepage437_to_unicode16[code];
    return unicode >= kFirstDrawing && unicode <= kLastDrawing ? std::uint16_t{' '} : unicode;
}

}  // namespace

bool draws_only(std::uint8_t code) {
    const std::uint16_t unicode = codepage437_to_unicode16[code];
    return unicode >= kFirstDrawing && unicode <= kLastDrawing;
}

void append_word_character(std::string& text, std::uint8_t code) {
    std::array<char, 3> bytes{};
    text.append(bytes.data(), put_utf8(bytes.data(), word_unicode(code)));
}

// Both below read a screen's worth of characters at every change of the screen: they write
// into the string's room directly (a character is at most 3 bytes of UTF-8, and a blank between
// words stands for at least one character that wrote nothing), and copy plain ASCII as it is.
void words_of(std::span<const std::uint8_t> codes, std::string& words) {
    words.resize(3 * codes.size());
    char* const start = words.data();
    char* at = start;
    bool blank_pending = false;
    for (const std::uint8_t code : codes) {
        const std::uint16_t unicode = plain_ascii(code) ? code : word_unicode(code);
        if (unicode == ' ') {
            blank_pending = at != start;
            continue;
        }
        if (blank_pending) *at++ = ' ';
        blank_pending = false;
        at = put_utf8(at, unicode);
    }
    words.resize(static_cast<std::size_t>(at - start));
}

std::string words_of(std::span<const std::uint8_t> codes) {
    std::string words;
    words_of(codes, words);
    return words;
}

void row_words(std::span<const std::uint8_t> codes, std::string& row) {
    row.resize(3 * codes.size());
    char* const start = row.data();
    char* at = start;
    char* kept = start;  // the end of the last character that is not a blank
    for (const std::uint8_t code : codes) {
        const std::uint16_t unicode = plain_ascii(code) ? code : word_unicode(code);
        at = put_utf8(at, unicode);
        if (unicode != ' ') kept = at;
    }
    row.resize(static_cast<std::size_t>(kept - start));
}

}  // namespace newcomer
