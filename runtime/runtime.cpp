// SPDX-License-Identifier: GPL-2.0-or-later
#include "runtime/runtime.h"

#include <utility>

namespace newcomer {

// Builds the program's records and the views the two threads get of them. life, cmem and handoff
// are declared before the records that take them, so they are constructed first. The bell's
// callback holds this, so a Runtime must stay at its address.
Runtime::Runtime(std::function<std::uint32_t()> ticks, std::chrono::milliseconds empty_key_poll)
    : screen(life, cmem, handoff),
      keyboard(life, cmem),
      keys(life, cmem, empty_key_poll),
      sound(life),
      files(life),
      clock(std::move(ticks)) {
    // The bell character plays its tone through the tone queue without holding the game.
    screen.set_bell([this] { sound.generatesound(783.99, 0.2, false); });
}

void Runtime::start_screen() {
    keyboard.reset_buffer();
    screen.sub_screen(0, 0, 0, 0, 0, 1);
}

GameSide::GameSide(Runtime& rt)
    : life(rt.life),
      screen(rt.screen),
      keys(rt.keys),
      sound(rt.sound),
      files(rt.files),
      clock(rt.clock),
      rng(rt.rng) {}

// Shares life, screen and sound with GameSide; keyboard and handoff are only here.
EventSide::EventSide(Runtime& rt)
    : life(rt.life),
      keyboard(rt.keyboard),
      screen(rt.screen),
      handoff(rt.handoff),
      sound(rt.sound) {}

}  // namespace newcomer
