// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/key_routing.h"

namespace newcomer {

// Offers a press to the own keys in the order added, ending at the first that returns true.
void KeyRouting::press(KeyNumbers key) {
    for (const OwnKey& own_key : own_keys_) {
        if (own_key(key)) return;
    }
    // Asked anew on each press, so routing keeps no copy of the box's state that could go stale.
    if (box_.is_open()) {
        box_.key(key.sym, key.unicode);
    } else {
        keyboard_.sdl_key_down(key.sym, key.unicode);
    }
}

}  // namespace newcomer
