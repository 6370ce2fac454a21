// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_keys.h"

#include <curses.h>

#include <optional>

#include "console/keyboard/sdl_key_numbers.h"
#include "console/window/break_key.h"

namespace newcomer {
namespace {

constexpr std::uint32_t kCtrlC = 3;
constexpr std::uint32_t kCtrlS = 19;

struct Pressed {
    std::uint32_t sym = 0;
    std::uint32_t unicode = 0;
};

// The keys curses reports by a key code, as the PC keyboard's keys.
std::optional<Pressed> key_code_key(std::uint32_t code) {
    const auto k = static_cast<int>(code);
    if (k >= KEY_F(1) && k <= KEY_F(12))
        return Pressed{sdl_key::f1 + static_cast<std::uint32_t>(k - KEY_F(1)), 0};
    switch (k) {
        case KEY_UP:
            return Pressed{sdl_key::up, 0};
        case KEY_DOWN:
            return Pressed{sdl_key::down, 0};
        case KEY_LEFT:
            return Pressed{sdl_key::left, 0};
        case KEY_RIGHT:
            return Pressed{sdl_key::right, 0};
        case KEY_HOME:
            return Pressed{sdl_key::home, 0};
        case KEY_END:
            return Pressed{sdl_key::end, 0};
        case KEY_PPAGE:
            return Pressed{sdl_key::page_up, 0};
        case KEY_NPAGE:
            return Pressed{sdl_key::page_down, 0};
        case KEY_IC:
            return Pressed{sdl_key::insert, 0};
        case KEY_DC:
            return Pressed{sdl_key::del, sdl_key::del};
        case KEY_BACKSPACE:
            return Pressed{sdl_key::backspace, sdl_key::backspace};
        case KEY_ENTER:
            return Pressed{sdl_key::kp_enter, sdl_key::enter};
        case KEY_BTAB:
            return Pressed{sdl_key::tab, sdl_key::tab};
        default:
            return std::nullopt;
    }
}

// A typed character as the key that types it. Letters are named by their small letter, as SDL
// names the key whatever the case typed.
Pressed character_key(std::uint32_t c) {
    switch (c) {
        case '\r':
        case '\n':
            return {sdl_key::enter, sdl_key::enter};
        case '\t':
            return {sdl_key::tab, sdl_key::tab};
        case 27:
            return {sdl_key::escape, sdl_key::escape};
        case 8:
        case 127:
            return {sdl_key::backspace, sdl_key::backspace};
        default:
            break;
    }
    if (c >= 'A' && c <= 'Z') return {c - 'A' + 'a', c};
    if (c >= 32 && c <= 126) return {c, c};
    return {0, c};  // beyond ASCII: the character alone
}

void press_and_release(std::vector<KeyEvent>& events, Pressed key) {
    events.push_back({true, key.sym, key.unicode});
    events.push_back({false, key.sym, 0});
}

}  // namespace

std::vector<KeyEvent> key_events(TerminalKey key) {
    std::vector<KeyEvent> events;
    if (key.is_key_code) {
        if (const auto pressed = key_code_key(key.value)) press_and_release(events, *pressed);
        return events;
    }
    const std::uint32_t c = key.value;
    if (c == kCtrlC) {
        // The PC's Ctrl+Break, as the desktop turns Ctrl+Pause into it.
        press_and_release(events, {pc_key_down(sdl_key::pause, true), 0});
        return events;
    }
    if (c == kCtrlS) {
        // A terminal has no Pause key; Ctrl+S, which once stopped a terminal's output, stands
        // for it.
        press_and_release(events, {sdl_key::pause, 0});
        return events;
    }
    const bool ctrl_letter = c >= 1 && c <= 26 && c != '\t' && c != '\r' && c != '\n' && c != 8;
    if (ctrl_letter) {
        events.push_back({true, sdl_key::left_ctrl, 0});
        press_and_release(events, {c - 1 + 'a', c});
        events.push_back({false, sdl_key::left_ctrl, 0});
        return events;
    }
    if (c == 0) return events;
    press_and_release(events, character_key(c));
    return events;
}

}  // namespace newcomer
