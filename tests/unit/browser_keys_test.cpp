// SPDX-License-Identifier: GPL-2.0-or-later
// The browser's key events, as its SDL layer numbers them, give the key entries the desktop
// gives for the same keys once the browser front end has translated them.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/window/break_key.h"
#include "frontends/browser/browser_keys.h"
#include "tests/support/keyboard_rig.h"

namespace newcomer {
namespace {

using testing::KeyboardRig;
namespace sk = sdl_key;

// SDL's modifier bits as both layers report them.
constexpr std::uint32_t kLeftShift = 0x0001;
constexpr std::uint32_t kLeftCtrl = 0x0040;
constexpr std::uint32_t kLeftAlt = 0x0100;

// The browser layer's number of a key without a character: its USB scan code + 1024.
constexpr std::uint32_t scan(std::uint32_t code) {
    return code | 1024;
}

struct LayerKeyEvent {
    std::uint32_t sym;
    std::uint32_t unicode;
};

struct KeyCaseOfTheLayer {
    const char* name;
    std::uint32_t modifiers;  // held, as the browser layer reports them
    LayerKeyEvent browser;    // the layer's key-down
    LayerKeyEvent desktop;    // SDL 1.2's key-down for the same key
};

// Presses the modifiers (by the desktop's numbers), then the key, with Ctrl+Pause made Break
// as the event pass does.
std::vector<testing::KeyEntry> stored(std::uint32_t modifiers, LayerKeyEvent key) {
    KeyboardRig rig;
    if (modifiers & kLeftShift) rig.press(sk::left_shift);
    if (modifiers & kLeftCtrl) rig.press(sk::left_ctrl);
    if (modifiers & kLeftAlt) rig.press(sk::left_alt);
    rig.press(pc_key_down(key.sym, (modifiers & kLeftCtrl) != 0), key.unicode);
    rig.release(key.sym);
    return rig.entries();
}

TEST(BrowserKeys, GiveTheDesktopsKeyEntries) {
    const KeyCaseOfTheLayer cases[] = {
        {"Up", 0, {scan(82), scan(82)}, {sk::up, 0}},
        {"Down", 0, {scan(81), scan(81)}, {sk::down, 0}},
        {"Left", 0, {scan(80), scan(80)}, {sk::left, 0}},
        {"Right", 0, {scan(79), scan(79)}, {sk::right, 0}},
        {"8", 0, {'8', '8'}, {'8', '8'}},
        {"2", 0, {'2', '2'}, {'2', '2'}},
        {"4", 0, {'4', '4'}, {'4', '4'}},
        {"6", 0, {'6', '6'}, {'6', '6'}},
        {"Enter", 0, {13, 13}, {sk::enter, 13}},
        {"Escape", 0, {27, 27}, {sk::escape, 27}},
        {"y", 0, {'y', 'y'}, {'y', 'y'}},
        {"Y", kLeftShift, {'y', 'Y'}, {'y', 'Y'}},
        {"n", 0, {'n', 'n'}, {'n', 'n'}},
        {"N", kLeftShift, {'n', 'N'}, {'n', 'N'}},
        {"space", 0, {' ', ' '}, {sk::space, ' '}},
        {"Backspace", 0, {8, 8}, {sk::backspace, 8}},
        {"Tab", 0, {9, 9}, {sk::tab, 9}},
        {"Delete", 0, {127, 127}, {sk::del, 127}},
        {"Home", 0, {scan(74), scan(74)}, {sk::home, 0}},
        {"End", 0, {scan(77), scan(77)}, {sk::end, 0}},
        {"Page Up", 0, {scan(75), scan(75)}, {sk::page_up, 0}},
        {"Page Down", 0, {scan(78), scan(78)}, {sk::page_down, 0}},
        {"Insert", 0, {scan(73), scan(73)}, {sk::insert, 0}},
        {"F1", 0, {scan(58), scan(58)}, {sk::f1, 0}},
        {"F10", 0, {scan(67), scan(67)}, {sk::f10, 0}},
        {"F12", 0, {scan(69), scan(69)}, {sk::f12, 0}},
        {"keypad 8 (Num Lock on)", 0, {scan(96), '8'}, {sk::kp0 + 8, '8'}},
        {"keypad 0 (Num Lock on)", 0, {scan(98), '0'}, {sk::kp0, '0'}},
        {"keypad /", 0, {scan(84), '/'}, {sk::kp_divide, '/'}},
        {"Ctrl+C", kLeftCtrl, {'c', 'c'}, {'c', 3}},
        {"Ctrl+Z", kLeftCtrl, {'z', 'z'}, {'z', 26}},
        {"Ctrl+[", kLeftCtrl, {'[', '['}, {'[', 27}},
        {"Ctrl+6", kLeftCtrl, {'6', '6'}, {'6', 30}},
        {"Alt+Enter", kLeftAlt, {13, 13}, {sk::enter, 13}},
        {"Pause", 0, {sk::pause, sk::pause}, {sk::pause, 0}},
        {"Ctrl+Pause, reported as Cancel", kLeftCtrl, {3, 3}, {sk::pause, 0}},
        {"semicolon", 0, {186, ';'}, {';', ';'}},
    };
    for (const KeyCaseOfTheLayer& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyNumbers translated =
            browser_key_numbers({c.browser.sym, c.browser.unicode}, c.modifiers, true);
        EXPECT_EQ(translated.sym, c.desktop.sym);
        EXPECT_EQ(translated.unicode, c.desktop.unicode);
        EXPECT_EQ(stored(c.modifiers, {translated.sym, translated.unicode}),
                  stored(c.modifiers, c.desktop));
    }
}

TEST(BrowserKeys, ModifiersAndLocksAreTheDesktopsKeys) {
    const struct {
        std::uint32_t browser;
        std::uint32_t desktop;
    } keys[] = {
        {scan(225), sk::left_shift}, {scan(229), sk::right_shift}, {scan(224), sk::left_ctrl},
        {scan(228), sk::right_ctrl}, {scan(226), sk::left_alt},    {scan(230), sk::right_alt},
        {scan(57), sk::caps_lock},   {scan(83), sk::num_lock},     {145, sk::scroll_lock},
    };
    for (const auto& key : keys) {
        EXPECT_EQ(browser_key_numbers({key.browser, key.browser}, 0, true).sym, key.desktop);
        EXPECT_EQ(browser_key_numbers({key.browser, 0}, 0, false).sym, key.desktop);
        EXPECT_EQ(browser_key_numbers({key.browser, key.browser}, 0, true).unicode, 0u);
    }
}

TEST(BrowserKeys, KeysTheDesktopHasNoNumberForStoreNothing) {
    // F24, and a scan code no keyboard sends.
    for (const std::uint32_t key : {scan(115), scan(400)}) {
        const KeyNumbers translated = browser_key_numbers({key, key}, 0, true);
        EXPECT_EQ(translated.sym, 0u);
        EXPECT_EQ(translated.unicode, 0u);
        EXPECT_TRUE(stored(0, {translated.sym, translated.unicode}).empty());
    }
}

}  // namespace
}  // namespace newcomer
