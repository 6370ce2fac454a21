// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The statuses the program ends with.

namespace newcomer::exit_status {

// Every normal end (the quit prompt, the close button, Break, an error report answered No, a
// critical error), and also a game thread that cannot be created: the program then ends before
// its window opens, with status 0 all the same, as the original program did.
inline constexpr int kNormal = 0;
// A command line that cannot be followed (an unknown option, a bad value, a window larger than
// the screen), as getopt_long's programs end.
inline constexpr int kBadCommandLine = 2;
// SDL cannot start, or there is no display.
inline constexpr int kNoStart = 100;
// The audio device cannot be opened when the game first plays a sound. Linux keeps the low
// 8 bits of a status, so the parent sees 17.
inline constexpr int kAudioUnavailable = 10001;

}  // namespace newcomer::exit_status
