#pragma once
// The event side of the keyboard: SDL key events become PC key codes, the held-key set, and
// PC key entries stored in the key buffer of the low-memory image.
//
// Event thread only. The key buffer's tail is written here; its head belongs to the game side
// (key_reads.h).

#include <cstdint>
#include <vector>

#include "console/window_state.h"
#include "services/lifecycle.h"
#include "services/low_memory.h"

namespace newcomer {

// The lock and modifier states the system reports (SDL's modifier state in the program).
struct SystemKeyStates {
    bool caps_lock = false;
    bool num_lock = false;
    bool scroll_lock = false;  // may be unknown; then false
    bool left_shift = false, right_shift = false;
    bool left_ctrl = false, right_ctrl = false;
    bool left_alt = false, right_alt = false;
};

class Keyboard {
  public:
    Keyboard(Lifecycle& life, LowMemory& cmem, WindowState& window);

    // Empties the key buffer (head and tail at 30).
    void reset_buffer();

    // Start-up: takes over the system's lock and modifier states.
    void take_over(const SystemKeyStates& states);
    // Once per event pass: brings the lock toggles in line with the system's.
    void sync_locks(const SystemKeyStates& states);

    // One SDL key event: SDL 1.2 key number and the Unicode character of a key-down.
    void sdl_key_down(std::uint32_t sdl_key, std::uint32_t unicode);
    void sdl_key_up(std::uint32_t sdl_key);

    // One key code pressed or released.
    void keydown(std::uint32_t code);
    void keyup(std::uint32_t code);
    int keyheld(std::uint32_t code) const;

    bool key_repeat_on = false;
};

}  // namespace newcomer
