// SPDX-License-Identifier: GPL-2.0-or-later
// Windows reports the whole status, and has no terminal front end.
#include "sound/missing_device_words.h"

namespace newcomer {

std::string_view missing_device_words() {
    return "(status 10001); to play without sound, start it with the environment variable "
           "SDL_AUDIODRIVER set to dummy";
}

}  // namespace newcomer
