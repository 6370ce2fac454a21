// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/browser/browser_keys.h"

#include "console/keyboard/sdl_key_numbers.h"

namespace newcomer {
namespace {

// The layer's number for a key without a character: its USB scan code with this bit.
constexpr std::uint32_t kScanCodeBit = 1024;
// SDL's KMOD_LCTRL | KMOD_RCTRL.
constexpr std::uint32_t kCtrlModifiers = 0x0040 | 0x0080;

struct ScanCodeKey {
    std::uint32_t scan_code;  // USB HID usage, as the layer reports it (minus 1024)
    std::uint32_t sdl12;      // SDL 1.2's key number
};

// Every key the layer reports by scan code, in scan-code order.
constexpr ScanCodeKey kScanCodeKeys[] = {
    {57, sdl_key::caps_lock},
    {58, sdl_key::f1},
    {59, sdl_key::f1 + 1},
    {60, sdl_key::f1 + 2},
    {61, sdl_key::f1 + 3},
    {62, sdl_key::f1 + 4},
    {63, sdl_key::f1 + 5},
    {64, sdl_key::f1 + 6},
    {65, sdl_key::f1 + 7},
    {66, sdl_key::f1 + 8},
    {67, sdl_key::f10},
    {68, sdl_key::f11},
    {69, sdl_key::f12},
    {73, sdl_key::insert},
    {74, sdl_key::home},
    {75, sdl_key::page_up},
    {77, sdl_key::end},
    {78, sdl_key::page_down},
    {79, sdl_key::right},
    {80, sdl_key::left},
    {81, sdl_key::down},
    {82, sdl_key::up},
    {83, sdl_key::num_lock},
    {84, sdl_key::kp_divide},
    {85, 268},  // keypad *
    {86, 269},  // keypad -
    {87, 270},  // keypad +
    {89, sdl_key::kp0 + 1},
    {90, sdl_key::kp0 + 2},
    {91, sdl_key::kp0 + 3},
    {92, sdl_key::kp0 + 4},
    {93, sdl_key::kp0 + 5},
    {94, sdl_key::kp0 + 6},
    {95, sdl_key::kp0 + 7},
    {96, sdl_key::kp0 + 8},
    {97, sdl_key::kp9},
    {98, sdl_key::kp0},
    {99, sdl_key::kp_period},
    {101, 319},  // the menu key
    {104, 294},  // F13
    {105, 295},  // F14
    {106, 296},  // F15
    {224, sdl_key::left_ctrl},
    {225, sdl_key::left_shift},
    {226, sdl_key::left_alt},
    {227, 311},  // left Windows key
    {228, sdl_key::right_ctrl},
    {229, sdl_key::right_shift},
    {230, sdl_key::right_alt},
    {231, 312},  // right Windows key
};

// Keys the layer passes on with the browser's own key code, where SDL 1.2's number differs.
struct BrowserCodeKey {
    std::uint32_t browser_code;
    std::uint32_t sdl12;
};
constexpr BrowserCodeKey kBrowserCodeKeys[] = {
    {3, sdl_key::pause},  // Ctrl+Pause comes as "Cancel"; the event pass makes it Break
    {145, sdl_key::scroll_lock}, {186, ';'}, {187, '='}, {189, '-'},
};

std::uint32_t sdl12_key(std::uint32_t layer_key) {
    if (layer_key >= kScanCodeBit) {
        for (const ScanCodeKey& key : kScanCodeKeys) {
            if (key.scan_code == layer_key - kScanCodeBit) return key.sdl12;
        }
        return 0;
    }
    for (const BrowserCodeKey& key : kBrowserCodeKeys) {
        if (key.browser_code == layer_key) return key.sdl12;
    }
    return layer_key;
}

// The character SDL 1.2 reports for a key-down, from what the layer reported.
std::uint32_t sdl12_unicode(KeyNumbers reported, std::uint32_t sym, bool ctrl) {
    // Without a character of its own the layer gives the key number.
    if (reported.unicode == reported.sym &&
        (reported.sym >= 128 || sym == sdl_key::pause || sym == sdl_key::scroll_lock))
        return 0;
    const std::uint32_t c = reported.unicode;
    if (ctrl) {
        // The browser types no character with Ctrl held; SDL 1.2 gives the control character.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return c & 0x1F;
        if (c == '[' || c == '\\' || c == ']') return c - '[' + 27;
        if (c == '6') return 30;
    }
    return c;
}

}  // namespace

KeyNumbers browser_key_numbers(KeyNumbers reported, std::uint32_t modifiers, bool down) {
    const std::uint32_t sym = sdl12_key(reported.sym);
    if (!down) return {sym, 0};
    return {sym, sdl12_unicode(reported, sym, (modifiers & kCtrlModifiers) != 0)};
}

}  // namespace newcomer
