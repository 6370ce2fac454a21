// SPDX-License-Identifier: GPL-2.0-or-later
#include "runtime/runtime.h"

#include <utility>

#include "services/core/platform.h"

namespace newcomer {

Runtime::Runtime(std::function<std::uint32_t()> ticks)
    : screen(life, cmem, handoff),
      keyboard(life, cmem),
      keys(life, cmem),
      sound(life),
      files(life),
      clock(std::move(ticks)) {
    // The bell character plays its tone through the tone queue without holding the game.
    screen.set_bell([this] { sound.generatesound(783.99, 0.2, false); });
}

}  // namespace newcomer
