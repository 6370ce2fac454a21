// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC's Break key as the X Window System reports it.
//
// On the PC, and on the system the program came from, Ctrl+Pause is a key of its own, Break,
// which closes the program. X reports it as the Pause key with Ctrl held, so SDL 1.2 (and
// sdl12-compat) deliver Pause there, and the press would pause the game instead of closing it.
// The event pass therefore turns a Pause pressed with Ctrl into Break before the mapping sees it.

#include <cstdint>

#include "console/keyboard/sdl_key_numbers.h"

namespace newcomer {

// The SDL key number the keyboard mapping gets for a key-down of `sdl_key`.
constexpr std::uint32_t pc_key_down(std::uint32_t sdl_key, bool ctrl_held) {
    return sdl_key == sdl_key::pause && ctrl_held ? sdl_key::break_key : sdl_key;
}

}  // namespace newcomer
