// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What may watch the game thread wait: told each time the game waits for the player or is held,
// so that a layer above (the narration) can look at the screen then. Watching changes nothing:
// with no observer set each wait costs one test of a null pointer.

#include <cstdint>

namespace newcomer {

// What the game thread waits on.
enum class GameWait : std::uint8_t {
    key,         // a key read found the key buffer empty
    held,        // a statement check holds the game while the Pause key or a tune holds it
    report_box,  // the report box is open and waits for its answer
};

class WaitObserver {
  public:
    virtual ~WaitObserver() = default;
    // Game thread only, on every pass of a wait (a key read's empty poll, a pass of a hold, a
    // pass of the report box's wait): the same wait may be told many times. No lock of the
    // program is held during the call. It must return soon and must not wait for the player.
    virtual void game_waits(GameWait wait) = 0;
};

}  // namespace newcomer
