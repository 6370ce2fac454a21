// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sound side as the rest of the program sees it: the music macro player, single tones, and
// the tone queue that the main loop steps.
//
// sub_play and generatesound run on the game thread; queue_step on the event thread.

#include <cstdint>
#include <memory>
#include <string_view>

#include "services/core/lifecycle.h"

namespace newcomer {

class SoundSystem {
  public:
    explicit SoundSystem(Lifecycle& life);
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // Parses, renders and queues one music macro string. In foreground mode the game is held at
    // its next statement check until the tune has finished.
    void sub_play(std::string_view macro);

    // One tone through the tone queue; with `wait` the game is held until it has started.
    void generatesound(double frequency_hz, double length_s, bool wait);

    // Called before the game thread starts, by a front end where a sound device is often
    // missing: without one, every sound plays as silence of its length and the game goes on
    // (else the program ends when it first plays, with status 10001).
    void play_silence_without_device();

    // Event thread, once per main-loop pass: starts the next queued sound when the previous one
    // has finished.
    void queue_step();
    // Event thread: nothing waits in the tone queue, so a queue step would do nothing.
    bool queue_idle() const;
    // Event thread: a foreground tune holds the game and plays as silence, there being no sound
    // device (after play_silence_without_device()); the player sees a still screen meanwhile.
    bool holding_in_silence() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace newcomer
