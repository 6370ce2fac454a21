// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The words of the screen: code page 437 characters as the Unicode characters they show, sent
// as UTF-8, without the characters that only draw (box drawing, blocks and shading).

#include <cstdint>
#include <span>
#include <string>

namespace newcomer {

// Whether the character only draws: a line of a box or a block or shade (U+2500 to U+259F).
bool draws_only(std::uint8_t code);

// The UTF-8 form of `code` as a word character: its Unicode character, or a blank for a
// character that only draws (and for 0 and 255, which show as blanks).
void append_word_character(std::string& text, std::uint8_t code);

// The words of a run of characters: each as above, every run of blanks as one, trimmed at both
// ends. "  GO  NORTH " gives "GO NORTH". The second form writes them into `words`, keeping its
// room.
std::string words_of(std::span<const std::uint8_t> codes);
void words_of(std::span<const std::uint8_t> codes, std::string& words);

// A row of characters with each in its place, into `row`: as above, but blanks kept, only those
// at the end cut off.
void row_words(std::span<const std::uint8_t> codes, std::string& row);

}  // namespace newcomer
