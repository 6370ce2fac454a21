// SPDX-License-Identifier: GPL-2.0-or-later
// The key table checked row by row against the PC keyboard, and the code-page-437 table.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "console/keyboard/codepage437.h"
#include "console/keyboard/key_table.h"

namespace newcomer {
namespace {

// Marks a key combination that has no result in the table.
constexpr std::uint16_t kNone = 0;
// Packs an extended key's result: the scan code in the high byte and 0 in the low byte, so
// ext(0x48) is 0x4800. A plain character is the reverse, its code in the low byte and 0 above.
constexpr std::uint16_t ext(int scan) {
    return static_cast<std::uint16_t>(scan << 8);
}

// Compares the scan code and the four columns without Num Lock. The two Num Lock columns are left
// to the keypad test. A character's row is found by its code, an extended key's by kExtendedRows
// plus the high byte of its key code.
void expect_row(std::size_t index, std::uint8_t scan, std::uint16_t normal, std::uint16_t shift,
                std::uint16_t ctrl, std::uint16_t alt) {
    SCOPED_TRACE("row " + std::to_string(index));
    const ScancodeRow& row = scancode_lookup.at(index);
    EXPECT_EQ(row.scan, scan);
    EXPECT_EQ(row.normal, normal);
    EXPECT_EQ(row.shift, shift);
    EXPECT_EQ(row.ctrl, ctrl);
    EXPECT_EQ(row.alt, alt);
}

// The US typing area as rows of keys: the scan code of the first key, then the characters
// without and with Shift, key by key.
struct KeyboardRow {
    // Scan codes rise by one from key to key along a row, so key i has first_scan + i. In the row
    // that starts at 0x10, 'w' is key 1 and has 0x11.
    int first_scan;
    std::string plain;
    // Must be as long as plain and in the same key order, since the test reads both strings with
    // one index.
    std::string shifted;
};
// clang-format off
const KeyboardRow kUsLayout[] = {
    {0x02, "1234567890-=", "!@#$%^&*()_+"},
    {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
    {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {0x2B, "\\",           "|"},
    {0x2C, "zxcvbnm,./",   "ZXCVBNM<>?"},
};
// clang-format on

std::uint16_t expected_ctrl(char c) {
    // Ctrl with a letter gives its place in the alphabet, whichever case the row is for: 'c' and
    // 'C' both give 3.
    if (c >= 'a' && c <= 'z') return static_cast<std::uint16_t>(c - 'a' + 1);
    if (c >= 'A' && c <= 'Z') return static_cast<std::uint16_t>(c - 'A' + 1);
    // The two characters of one key share a result, so each pair of labels is one key of the
    // layout.
    switch (c) {
        case '[':
        case '{':
            return 27;
        case '\\':
        case '|':
            return 28;
        case ']':
        case '}':
            return 29;
        case '6':
        case '^':
            return 30;
        case '2':
        case '@':
            // Ctrl+2 stands for NUL, which as a plain 0 would be the same as kNone, so it is
            // expected in the extended form 0x0300.
            return ext(0x03);
        case '-':
        case '_':
            // Extended as well, 0x1F00, and not the plain 31 that would continue the 27 to 30
            // above.
            return ext(0x1F);
        default:
            return kNone;
    }
}

// Walks the layout key by key and checks two rows for each key, one per character. The row is
// chosen by the character already typed, so its normal and Shift columns both hold that same
// character. For '3': key 2 of the digit row, scan 0x04, Alt 0x7A00, no Ctrl result.
TEST(KeyTable, PrintableCharactersFollowTheirKey) {
    std::set<int> covered;
    for (const KeyboardRow& keys : kUsLayout) {
        for (std::size_t i = 0; i < keys.plain.size(); ++i) {
            const int scan = keys.first_scan + static_cast<int>(i);
            // The digit row and - = give Alt results 0x78-0x83 in key order.
            const std::uint16_t alt =
                keys.first_scan == 0x02 ? ext(0x78 + static_cast<int>(i)) : ext(scan);
            for (const char c : {keys.plain[i], keys.shifted[i]}) {
                const auto code = static_cast<std::uint8_t>(c);
                SCOPED_TRACE(std::string("character ") + c);
                expect_row(code, static_cast<std::uint8_t>(scan), code, code, expected_ctrl(c),
                           alt);
                covered.insert(code);
            }
        }
    }
    // 47 keys with two characters each. The set drops repeats, so 94 also proves that the layout
    // names no character twice.
    EXPECT_EQ(covered.size(), 94u);  // every character from 33 to 126
}

// These rows are not covered by the layout strings. Tab is the one whose Shift result differs from
// the plain one: 0x0F00, its own scan code in extended form.
TEST(KeyTable, ControlKeysAndSpace) {
    expect_row(8, 0x0E, 8, 8, 127, ext(0x0E));            // Backspace
    expect_row(9, 0x0F, 9, ext(0x0F), ext(0x94), kNone);  // Tab
    expect_row(13, 0x1C, 13, 13, 10, kNone);              // Enter
    expect_row(27, 0x01, 27, 27, 27, kNone);              // Escape
    expect_row(32, 0x39, 32, 32, 32, kNone);              // Space
}

TEST(KeyTable, CharactersWithoutAKeyHaveNoScanCode) {
    for (int code = 0; code < 256; ++code) {
        const bool has_key =
            code == 8 || code == 9 || code == 13 || code == 27 || (code >= 32 && code <= 126);
        // Scan code 0 marks a row without a key. That includes 127: Ctrl+Backspace produces it as
        // a result, but no key is looked up under it.
        if (!has_key) {
            EXPECT_EQ(scancode_lookup[code].scan, 0) << code;
        }
    }
}

TEST(KeyTable, FunctionKeys) {
    // The four blocks of ten run on by key: F1 gives 0x3B, 0x54, 0x5E and 0x68 in the high byte,
    // F10 gives 0x44, 0x5D, 0x67 and 0x71.
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(std::string("F").append(std::to_string(i + 1)));
        expect_row(kExtendedRows + 0x3B + i, static_cast<std::uint8_t>(0x3B + i), ext(0x3B + i),
                   ext(0x54 + i), ext(0x5E + i), ext(0x68 + i));
    }
    // F11 and F12 are pressed as 0x8500 and 0x8600; their keys have scan codes 0x57 and 0x58.
    expect_row(kExtendedRows + 0x85, 0x57, ext(0x85), ext(0x85), ext(0x89), ext(0x8B));
    // For F11 and F12 the row number is not the scan code, unlike F1 to F10 and the navigation
    // keys, so the scan field cannot be derived from the index.
    expect_row(kExtendedRows + 0x86, 0x58, ext(0x86), ext(0x86), ext(0x8A), ext(0x8C));
}

TEST(KeyTable, NavigationKeys) {
    // clang-format off
    const struct {
        const char* key;
        // High bytes only, passed through ext() below: Ctrl+Up is 0x8D, thus 0x8D00. Shift has no
        // column here because it is expected to equal the plain result.
        int scan, ctrl, alt;
    } keys[] = {
        //key         scan  Ctrl  Alt
        {"Home",      0x47, 0x77, 0x97},
        {"Up",        0x48, 0x8D, 0x98},
        {"Page Up",   0x49, 0x84, 0x99},
        {"Left",      0x4B, 0x73, 0x9B},
        {"Right",     0x4D, 0x74, 0x9D},
        {"End",       0x4F, 0x75, 0x9F},
        {"Down",      0x50, 0x91, 0xA0},
        {"Page Down", 0x51, 0x76, 0xA1},
        {"Insert",    0x52, 0x92, 0xA2},
        {"Delete",    0x53, 0x93, 0xA3},
    };
    // clang-format on
    for (const auto& key : keys) {
        SCOPED_TRACE(key.key);
        expect_row(kExtendedRows + key.scan, static_cast<std::uint8_t>(key.scan), ext(key.scan),
                   ext(key.scan), ext(key.ctrl), ext(key.alt));
    }
}

TEST(KeyTable, OtherExtendedRowsAreEmpty) {
    // A key code of 256 * s without a row of its own is stored as (0, s).
    const std::set<int> keys = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x85,
                                0x86, 0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53};
    // The set above holds the 22 rows that the function key and navigation tests check, so a row
    // added to the table has to be added there too. Keypad 5 (0x4C) is not among them: it has its
    // row in the keypad block.
    for (int scan = 0; scan < 256; ++scan) {
        if (!keys.contains(scan)) {
            EXPECT_EQ(scancode_lookup[kExtendedRows + scan].normal, 0) << scan;
        }
    }
}

TEST(KeyTable, KeypadRows) {
    const auto c = [](char ch) { return static_cast<std::uint16_t>(ch); };
    // clang-format off
    const struct {
        const char* key;
        // For the digits and the point, Num Lock and Shift cancel each other: the Num Lock column
        // repeats the Shift one, and Num Lock with Shift repeats the plain one. The operators and
        // Enter give the same result in all four.
        ScancodeRow row;
    } keypad[] = {
        //key          scan  normal      Shift    Ctrl        Alt         NumLk    NumLk+Shift
        {"0 / Ins",   {0x52, ext(0x52),  c('0'),  ext(0x92),  kNone,      c('0'),  ext(0x52)}},
        {"1 / End",   {0x4F, ext(0x4F),  c('1'),  ext(0x75),  kNone,      c('1'),  ext(0x4F)}},
        {"2 / Down",  {0x50, ext(0x50),  c('2'),  ext(0x91),  kNone,      c('2'),  ext(0x50)}},
        {"3 / PgDn",  {0x51, ext(0x51),  c('3'),  ext(0x76),  kNone,      c('3'),  ext(0x51)}},
        {"4 / Left",  {0x4B, ext(0x4B),  c('4'),  ext(0x73),  kNone,      c('4'),  ext(0x4B)}},
        {"5",         {0x4C, ext(0x4C),  c('5'),  ext(0x8F),  kNone,      c('5'),  ext(0x4C)}},
        {"6 / Right", {0x4D, ext(0x4D),  c('6'),  ext(0x74),  kNone,      c('6'),  ext(0x4D)}},
        {"7 / Home",  {0x47, ext(0x47),  c('7'),  ext(0x77),  kNone,      c('7'),  ext(0x47)}},
        {"8 / Up",    {0x48, ext(0x48),  c('8'),  ext(0x8D),  kNone,      c('8'),  ext(0x48)}},
        {"9 / PgUp",  {0x49, ext(0x49),  c('9'),  ext(0x84),  kNone,      c('9'),  ext(0x49)}},
        {". / Del",   {0x53, ext(0x53),  c('.'),  ext(0x93),  kNone,      c('.'),  ext(0x53)}},
        {"/",         {0x35, c('/'),     c('/'),  ext(0x95),  ext(0xA4),  c('/'),  c('/')}},
        {"*",         {0x37, c('*'),     c('*'),  ext(0x96),  ext(0x37),  c('*'),  c('*')}},
        {"-",         {0x4A, c('-'),     c('-'),  ext(0x8E),  ext(0x4A),  c('-'),  c('-')}},
        {"+",         {0x4E, c('+'),     c('+'),  ext(0x90),  ext(0x4E),  c('+'),  c('+')}},
        {"Enter",     {0x1C, 13,         13,      10,         ext(0xA6),  13,      13}},
    };
    // clang-format on
    ASSERT_EQ(std::size(keypad), kKeyTableRows - kKeypadRows);
    // Rows are matched by position, so the list above must keep the table's order. The size check
    // before the loop ensures that no keypad row goes unchecked and that none is read past the
    // table's end.
    for (std::size_t i = 0; i < std::size(keypad); ++i) {
        SCOPED_TRACE(keypad[i].key);
        const ScancodeRow& want = keypad[i].row;
        const ScancodeRow& got = scancode_lookup[kKeypadRows + i];
        EXPECT_EQ(got.scan, want.scan);
        // All six result columns are compared here, including the two for Num Lock that expect_row
        // leaves out.
        for (const KeyColumn column :
             {KeyColumn::normal, KeyColumn::shift, KeyColumn::ctrl, KeyColumn::alt,
              KeyColumn::num_lock, KeyColumn::num_lock_shift}) {
            EXPECT_EQ(column_result(got, column), column_result(want, column))
                << "column " << static_cast<int>(column);
        }
    }
}

// Codes below 32 stand for the pictures the screen shows, not for control characters: 13 is a
// musical note. Codes 0 and 255 are both blanks.
TEST(Codepage437, PinnedCharacters) {
    const struct {
        int code;
        std::uint16_t unicode;
    } pins[] = {
        {0, 0x0020},   {1, 0x263A},   {2, 0x263B},   {3, 0x2665},   {7, 0x2022},   {13, 0x266A},
        {19, 0x203C},  {31, 0x25BC},  {65, 0x0041},  {127, 0x2302}, {128, 0x00C7}, {130, 0x00E9},
        {158, 0x20A7}, {176, 0x2591}, {196, 0x2500}, {219, 0x2588}, {224, 0x03B1}, {225, 0x00DF},
        {227, 0x03C0}, {236, 0x221E}, {250, 0x00B7}, {254, 0x25A0}, {255, 0x0020},
    };
    for (const auto& pin : pins)
        EXPECT_EQ(codepage437_to_unicode16[pin.code], pin.unicode) << pin.code;
}

TEST(Codepage437, AsciiIsItselfAndNoOtherCharacterRepeats) {
    std::set<std::uint16_t> seen;
    // 0 and 255 are left out because both map to the space, as 32 does, and would count as
    // repeats. 127 is outside the ASCII check since it maps to the house sign, 0x2302.
    for (int code = 1; code <= 254; ++code) {
        const std::uint16_t unicode = codepage437_to_unicode16[code];
        if (code >= 32 && code <= 126) {
            EXPECT_EQ(unicode, code);
        }
        EXPECT_TRUE(seen.insert(unicode).second) << "repeated at " << code;
    }
}

// Several codes can share a character, and the lowest one wins, so a space comes back as 0 and not
// as 32. A character missing from the table gives no value: 0x00A0 is not found, because code 255
// is stored as 0x0020.
TEST(Codepage437, ReverseLookupFindsTheFirstCode) {
    EXPECT_EQ(codepage437_from_unicode(0x0020), 0);  // the blank at 0 comes before the space
    EXPECT_EQ(codepage437_from_unicode(0x00E9), 130);
    EXPECT_EQ(codepage437_from_unicode(0x263A), 1);
    EXPECT_EQ(codepage437_from_unicode(0x00A0), std::nullopt);
}

}  // namespace
}  // namespace newcomer
