// SPDX-License-Identifier: GPL-2.0-or-later
// The SDL 1.2 key numbers that the keyboard names without SDL (sdl_key_numbers.h), checked
// against SDL's own when the program is built. The browser's SDL layer numbers its keys as
// SDL 1.3 does and has those headers (browser_keys.h brings its numbers to SDL 1.2's), so the
// check is made where the headers are SDL 1.2's.

#include <SDL.h>

#include "console/keyboard/sdl_key_numbers.h"

#if SDL_MAJOR_VERSION == 1 && SDL_MINOR_VERSION == 2

namespace newcomer::sdl_key {

static_assert(backspace == SDLK_BACKSPACE);
static_assert(tab == SDLK_TAB);
static_assert(enter == SDLK_RETURN);
static_assert(pause == SDLK_PAUSE);
static_assert(escape == SDLK_ESCAPE);
static_assert(space == SDLK_SPACE);
static_assert(del == SDLK_DELETE);

static_assert(kp0 == SDLK_KP0);
static_assert(kp9 == SDLK_KP9);
static_assert(kp_period == SDLK_KP_PERIOD);
static_assert(kp_divide == SDLK_KP_DIVIDE);
static_assert(kp_enter == SDLK_KP_ENTER);

static_assert(up == SDLK_UP);
static_assert(down == SDLK_DOWN);
static_assert(right == SDLK_RIGHT);
static_assert(left == SDLK_LEFT);
static_assert(insert == SDLK_INSERT);
static_assert(home == SDLK_HOME);
static_assert(end == SDLK_END);
static_assert(page_up == SDLK_PAGEUP);
static_assert(page_down == SDLK_PAGEDOWN);

static_assert(f1 == SDLK_F1);
static_assert(f10 == SDLK_F10);
static_assert(f11 == SDLK_F11);
static_assert(f12 == SDLK_F12);

static_assert(num_lock == SDLK_NUMLOCK);
static_assert(caps_lock == SDLK_CAPSLOCK);
static_assert(scroll_lock == SDLK_SCROLLOCK);
static_assert(right_shift == SDLK_RSHIFT);
static_assert(left_shift == SDLK_LSHIFT);
static_assert(right_ctrl == SDLK_RCTRL);
static_assert(left_ctrl == SDLK_LCTRL);
static_assert(right_alt == SDLK_RALT);
static_assert(left_alt == SDLK_LALT);
static_assert(sys_req == SDLK_SYSREQ);
static_assert(break_key == SDLK_BREAK);

}  // namespace newcomer::sdl_key

#endif
