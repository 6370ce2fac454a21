// SPDX-License-Identifier: GPL-2.0-or-later
// Linux keeps the low 8 bits of a status; the terminal plays the tunes as silence.
#include "sound/missing_device_words.h"

namespace newcomer {

std::string_view missing_device_words() {
    return "(status 10001, 17 to the shell); to play without sound, start it with "
           "SDL_AUDIODRIVER=dummy or play with --terminal";
}

}  // namespace newcomer
