// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sounds played faster than real time, for a test that waits for a tune to end but does not
// look at how long it took: SDL's disk driver, writing into /dev/null a buffer of the device
// every millisecond instead of every ~23 ms, so that the 24-second theme plays in about a
// second. Set before the process first opens the audio device, which keeps the driver it was
// opened with (each test of the suite runs in a process of its own).

#include <cstdlib>

namespace newcomer::testing {

inline void sounds_play_fast() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
}

}  // namespace newcomer::testing
