// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The music player's settings. They live for the whole run: every macro string starts from the
// values the previous one left, and only the macro commands change them.

namespace newcomer {

struct PlayerSettings {
    double t = 120;        // tempo, quarter notes per minute (32-255)
    double l = 4;          // default note length: 1 whole, 2 half, 4 quarter ... 64
    int o = 4;             // current octave, 0-6
    double v = 50;         // volume, 0-100
    double pause = 0.125;  // silent fraction of each note: 0.125 normal, 0 legato, 0.25 staccato
    int mb = 0;            // 0 foreground (the game waits for the tune), 1 background
};

}  // namespace newcomer
