// SPDX-License-Identifier: GPL-2.0-or-later
// The words of the screen: every code page 437 character either as the Unicode character it
// shows, in UTF-8, or, when it only draws (a frame's line, a block, a shade), as a blank; never
// a control character.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/keyboard/codepage437.h"
#include "narration/screen_words.h"

namespace newcomer {
namespace {

// The code points of a UTF-8 string; fails the test on a malformed one.
std::vector<std::uint32_t> code_points(const std::string& text) {
    std::vector<std::uint32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        // The lead byte's high bits give the length: 110 starts two bytes and 1110 three. Anything
        // else, a stray following byte included, gives 0 and fails the test.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : 0;
        EXPECT_NE(length, 0) << "a bad first byte in \"" << text << "\"";
        // EXPECT_NE lets the function run on, so this return is what keeps a length of 0 from
        // looping forever on the same byte, and a cut-off character from being read past the end.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return points;
        std::uint32_t point = length == 1 ? byte : length == 2 ? byte & 0x1Fu : byte & 0x0Fu;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
            EXPECT_EQ(next >> 6, 2) << "a bad following byte in \"" << text << "\"";
            // Each following byte adds six bits: É is C3 89, so 3 shifted left by six, with 9
            // added, gives 0xC9.
            point = (point << 6) | (next & 0x3Fu);
        }
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

// The filled square ■ is U+25A0, one past this range, so it counts as a character to be told.
bool is_drawing(std::uint32_t point) {
    return point >= 0x2500 && point <= 0x259F;  // box drawing, blocks, shades
}

TEST(ScreenWords, EveryCharacterIsItsUnicodeLetterOrABlank) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        // The letters on both sides keep a blank in the middle, since words_of drops blanks at
        // either end.
        const std::uint8_t byte[] = {'A', static_cast<std::uint8_t>(code), 'B'};
        const std::vector<std::uint32_t> told = code_points(words_of(byte));
        const std::uint32_t shown = codepage437_to_unicode16[static_cast<std::size_t>(code)];
        if (is_drawing(shown) || shown == ' ') {
            EXPECT_EQ(told, (std::vector<std::uint32_t>{'A', ' ', 'B'}));
            // For a plain space either answer of draws_only passes.
            EXPECT_TRUE(draws_only(static_cast<std::uint8_t>(code)) || shown == ' ');
        } else {
            EXPECT_EQ(told, (std::vector<std::uint32_t>{'A', shown, 'B'}));
            EXPECT_FALSE(draws_only(static_cast<std::uint8_t>(code)));
        }
    }
}

TEST(ScreenWords, AllCharactersInARowGiveNoControlByteAndNoDrawing) {
    std::vector<std::uint8_t> every;
    for (int code = 0; code < 256; ++code)
        every.push_back(static_cast<std::uint8_t>(code));
    std::string row;
    row_words(every, row);
    for (const std::string& text : {words_of(every), row}) {
        for (const std::uint32_t point : code_points(text)) {
            EXPECT_FALSE(point < 0x20 || point == 0x7F) << "control character " << point;
            EXPECT_FALSE(is_drawing(point)) << "drawing character " << point;
        }
    }
    // Codes 0x80 to 0xAF stand together here. The drawing characters from 0xB0 to 0xDF part them
    // from the run that starts at α, so the two are looked for separately.
    EXPECT_NE(row.find("ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"), std::string::npos)
        << row;
    EXPECT_NE(row.find("αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"), std::string::npos) << row;
    EXPECT_NE(row.find("0123456789"), std::string::npos);
}

// words_of trims both ends and makes one blank of several, while row_words drops only the blanks
// at the end, so a word keeps its column.
struct WordsCase {
    std::string cells;
    std::string words;  // words_of
    std::string row;    // row_words
};

TEST(ScreenWords, BlanksAndDrawingsBetweenWords) {
    // The frame cell and two blanks become three leading blanks in the row, and the closing blank
    // and frame vanish.
    const std::string frame_line = "\xBA  GO NORTH \xBA";
    const WordsCase cases[] = {
        {"", "", ""},
        {"     ", "", ""},
        {"  GO  NORTH ", "GO NORTH", "  GO  NORTH"},
        {frame_line, "GO NORTH", "   GO NORTH"},
        {"\xC9\xCD\xCD\xBB", "", ""},
        {"\xB0\xB1\xB2\xDB", "", ""},
        {std::string("A\0B", 3), "A B", "A B"},
        {"STRENGTH: 12 ", "STRENGTH: 12", "STRENGTH: 12"},
        {"CAF\x90 \xAB\xAC", "CAFÉ ½¼", "CAFÉ ½¼"},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.cells);
        // The span takes its length from the string, so the zero byte in "A\0B" is a cell and not
        // an end.
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(c.cells.data()),
                              c.cells.size());
        EXPECT_EQ(words_of(bytes), c.words);
        // Starting with text shows that row_words replaces what the string held, even when the
        // result is empty.
        std::string row = "left over";
        row_words(bytes, row);
        EXPECT_EQ(row, c.row);
    }
}

}  // namespace
}  // namespace newcomer
