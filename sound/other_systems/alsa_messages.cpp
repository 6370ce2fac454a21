// SPDX-License-Identifier: GPL-2.0-or-later
// Systems without alsa-lib: SDL's audio writes nothing of its own there.
#include "sound/alsa_messages.h"

namespace newcomer {

void silence_alsa_messages() {}

}  // namespace newcomer
