// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the game shows its observers of an option menu that waits for a key: the options as the
// game prints them, the highlight, where the list stands on the screen, and which of the menu's
// waits this is.

#include <cstdint>
#include <span>
#include <string>

namespace newcomer {

// A menu waits once it has listed its options, and again after each key that did not choose.
enum class MenuWait : std::uint8_t {
    first_key,  // a new menu: its options just listed, the highlight on the first
    next_key,   // the same menu after a move of the highlight, a key it ignores, or a quit
                // prompt answered "N"
};

// Valid for the observer's call only (the options are the game's own): copy what is kept.
struct MenuView {
    MenuWait wait = MenuWait::first_key;
    std::span<const std::string> options;  // the texts in order, a blank each side: " GO NORTH "
    int highlighted = 1;                   // the option under the highlight, from 1
    int top_row = 0;                       // the screen row of the first option
    int column = 0;                        // the screen column where the texts begin
    // The address of a local of the option menu: the same at the same point of every game while
    // the call stack does not grow.
    const void* stack_marker = nullptr;
};

}  // namespace newcomer
