// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's state: the few records the two threads work on, owned by one object.
//
// The program creates one Runtime and owns it; a test may create as many independent ones as
// it likes. Each thread gets a view of only the records it may touch (runtime_sides.h): the game
// a GameSide, a front end an EventSide. Nothing here opens a window: the renderer and the event
// pass work on an EventSide from outside.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "console/keyboard/key_reads.h"
#include "console/keyboard/keyboard.h"
#include "console/text_screen/display_handoff.h"
#include "console/text_screen/text_screen.h"
#include "runtime/runtime_sides.h"
#include "services/core/clock.h"
#include "services/core/lifecycle.h"
#include "services/core/low_memory.h"
#include "services/core/random.h"
#include "services/files/files.h"
#include "sound/sound_system.h"

namespace newcomer {

class Runtime {
  public:
    // `ticks` is the millisecond counter the clock reads; `empty_key_poll`, how long a key read
    // of the game that finds no key sleeps before it says so (key_reads.h), as the front end's
    // pace wants it.
    explicit Runtime(std::function<std::uint32_t()> ticks,
                     std::chrono::milliseconds empty_key_poll = KeyReads::kEmptyPollWait);

    // Start-up, before the game runs: the screen every game starts on, the key buffer emptied
    // and text mode 0 selected (80 x 25, cleared).
    void start_screen();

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
