// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// SDL from its start to its end (SDL_Quit), owned by one object that outlives everything that
// uses SDL: the program declares it before its runtime and its front end, so SDL ends after the
// window's pointer is freed and the audio device is closed.

#include <cstdint>

namespace newcomer {

class SdlSession {
  public:
    // Starts SDL's tick count, which the clock reads, before anything else of SDL.
    void start_ticks();
    // Starts the SDL subsystems named; on failure writes "Unable to init SDL: ..." to standard
    // error and returns false. Audio is started apart, and may fail: the game then ends when it
    // first plays, as its own rule says.
    bool start(std::uint32_t subsystems);

    SdlSession() = default;
    // SDL_Quit, where SDL was started; once, so a session is never copied.
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

  private:
    bool started_ = false;
};

}  // namespace newcomer
