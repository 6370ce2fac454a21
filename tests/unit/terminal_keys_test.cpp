// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's keys as the keyboard layer's key events.

#include <curses.h>
#include <gtest/gtest.h>

#include <vector>

#include "console/keyboard/sdl_key_numbers.h"
#include "frontends/terminal/terminal_keys.h"

namespace newcomer::testing {
namespace {

// Passes single terminal keys to key_events and compares the returned list of events as a whole,
// so number, order and contents must all match. Each table row names a key, gives its code with a
// flag, and lists the expected events. The flag is true for curses key codes and false for
// character values. Each event holds press or release, a key number and a character, and a release
// carries character 0.
struct KeyCase {
    const char* name;
    TerminalKey key;
    std::vector<KeyEvent> events;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalKeyCase : public ::testing::TestWithParam<KeyCase> {};

// An empty expected list is a real check too: MouseReport must give no event at all.
TEST_P(TerminalKeyCase, BecomesAPressAndItsRelease) {
    EXPECT_EQ(key_events(GetParam().key), GetParam().events);
}

constexpr std::uint32_t code(int key_code) {
    return static_cast<std::uint32_t>(key_code);
}

// The key number and the character can differ: 'N' gives key 'n' with character 'N', and 127 gives
// the backspace key with character 8. Code 1 becomes four events, with the press and release of
// 'a' nested inside those of left Ctrl, while codes 3 and 19 become single keys without Ctrl.
INSTANTIATE_TEST_SUITE_P(
    Keys, TerminalKeyCase,
    ::testing::Values(
        KeyCase{
            "Down", {code(KEY_DOWN), true}, {{true, sdl_key::down, 0}, {false, sdl_key::down, 0}}},
        KeyCase{"Up", {code(KEY_UP), true}, {{true, sdl_key::up, 0}, {false, sdl_key::up, 0}}},
        KeyCase{
            "Left", {code(KEY_LEFT), true}, {{true, sdl_key::left, 0}, {false, sdl_key::left, 0}}},
        KeyCase{
            "F12", {code(KEY_F(12)), true}, {{true, sdl_key::f12, 0}, {false, sdl_key::f12, 0}}},
        KeyCase{"Enter", {'\r', false}, {{true, sdl_key::enter, 13}, {false, sdl_key::enter, 0}}},
        KeyCase{"Escape", {27, false}, {{true, sdl_key::escape, 27}, {false, sdl_key::escape, 0}}},
        KeyCase{"Digit", {'8', false}, {{true, '8', '8'}, {false, '8', 0}}},
        KeyCase{"SmallY", {'y', false}, {{true, 'y', 'y'}, {false, 'y', 0}}},
        KeyCase{"CapitalN", {'N', false}, {{true, 'n', 'N'}, {false, 'n', 0}}},
        KeyCase{"Backspace",
                {127, false},
                {{true, sdl_key::backspace, 8}, {false, sdl_key::backspace, 0}}},
        KeyCase{"CtrlCIsBreak",
                {3, false},
                {{true, sdl_key::break_key, 0}, {false, sdl_key::break_key, 0}}},
        KeyCase{
            "CtrlSIsPause", {19, false}, {{true, sdl_key::pause, 0}, {false, sdl_key::pause, 0}}},
        KeyCase{"CtrlA",
                {1, false},
                {{true, sdl_key::left_ctrl, 0},
                 {true, 'a', 1},
                 {false, 'a', 0},
                 {false, sdl_key::left_ctrl, 0}}},
        KeyCase{"BeyondAscii", {0xE9, false}, {{true, 0, 0xE9}, {false, 0, 0}}},
        KeyCase{"MouseReport", {code(KEY_MOUSE), true}, {}}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace newcomer::testing
