// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Every variable of the adventure: the tables, the numbers and the strings the game's steps
// share. Owned and used by the game thread alone.
//
// Numbers are single precision, as the game keeps them; arithmetic on them is done in double
// precision and stored back (see `num`). Everything starts at 0 or empty and nothing is saved
// between runs.

#include <string>

#include "game/basic_table.h"

namespace newcomer {

// A game number computed in double precision, stored back as single precision.
inline float num(double value) {
    return static_cast<float>(value);
}

struct GameState {
    // --- Tables -------------------------------------------------------------------------------
    Table<std::string, 254> TX;             // scene text lines 1..245, or the story's lines
    Table<std::string, 11> PP;              // the left pane's entries 1..6
    Table<float, 10> ARRAY_SINGLE_II;       // the flags (flags.h): items 1..5, pane 6, events 8, 9
    Table<std::string, 11> MU;              // the current menu's option texts 1..M
    Table<std::string, 11> ARRAY_STRING_A;  // element 9: the theme tune

    // --- Numbers ------------------------------------------------------------------------------
    float AS = 0;  // the player's strength
    float DS = 0;  // strength of the first opponent
    float HS = 0;  // strength of the second opponent
    float D = 0;   // the blow of the latest fight exchange
    float S = 0;   // first and last line of the text run to show
    float F = 0;
    float M = 0;      // options in the menu
    float TOP = 0;    // row of the first option
    float SEL = 0;    // the option chosen
    float START = 0;  // column of the options
    float W = 0;      // width, height, top row and left column of the next frame
    float H = 0;
    float R = 0;
    float C = 0;
    float CNT = 0;        // story lines counted
    float FLAG = 0;       // 1 when the story reader was left with Escape
    float I = 0;          // loop counter shared by several routines
    float SINGLE_II = 0;  // loop counter of show_inventory
    float SINGLE_X = 0;   // loop counter of show_text and read_story

    // --- Strings ------------------------------------------------------------------------------
    std::string T;         // title of the next frame
    std::string MM;        // title of the current place
    std::string B;         // the horizontal run of the frame being drawn
    std::string STRING_A;  // the last key of a blocking one-key read
    std::string STRING_X;  // the last key read by the option menu
};

}  // namespace newcomer
