// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// alsa-lib, through which SDL reaches the sound card on Linux, writes each failure of its own
// to standard error: on a machine without a sound card, eight lines at every start, as SDL
// looks for a device, and more when the game first plays. The program says in its own words
// what it does without a device, so alsa-lib is told to say nothing.

namespace newcomer {

// Before SDL starts its audio. Where there is no alsa-lib, nothing to do.
void silence_alsa_messages();

}  // namespace newcomer
