// SPDX-License-Identifier: GPL-2.0-or-later
// The page's sound is the browser's: there is no alsa-lib, and no library to open at run time.
#include "sound/alsa_messages.h"

namespace newcomer {

void silence_alsa_messages() {}

}  // namespace newcomer
