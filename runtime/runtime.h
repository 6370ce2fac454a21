// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's state: the few records the two threads work on, owned by one object.
//
// The entry point creates one Runtime and passes it by reference; a test may create as many
// independent ones as it likes. Nothing here opens a window: the renderer and the event pass
// work on a Runtime from outside.

#include <cstdint>
#include <functional>
#include <string>

#include "console/keyboard/key_reads.h"
#include "console/keyboard/keyboard.h"
#include "console/text_screen/display_handoff.h"
#include "console/text_screen/text_screen.h"
#include "services/core/clock.h"
#include "services/core/lifecycle.h"
#include "services/core/low_memory.h"
#include "services/core/random.h"
#include "services/files/files.h"
#include "sound/sound_system.h"

namespace newcomer {

class Runtime {
  public:
    // `ticks` is the millisecond counter the clock reads.
    explicit Runtime(std::function<std::uint32_t()> ticks);

    Lifecycle life;
    LowMemory cmem;
    DisplayHandoff handoff;
    TextScreen screen;
    Keyboard keyboard;  // event thread
    KeyReads keys;      // game thread
    SoundSystem sound;
    FileTable files;
    Clock clock;
    Rng rng;
    std::string command;  // the command line after the program name; the game never reads it
};

}  // namespace newcomer
