// SPDX-License-Identifier: GPL-2.0-or-later
// Windows has no alsa-lib: SDL's audio there writes nothing of its own.
#include "sound/alsa_messages.h"

namespace newcomer {

void silence_alsa_messages() {}

}  // namespace newcomer
