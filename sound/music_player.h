// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The music player: macro strings and single tones rendered on the game thread, queued as
// sounds, and played one after another by the main loop's queue step.

#include <cstddef>
#include <string_view>

#include "services/core/lifecycle.h"
#include "sound/audio_device.h"
#include "sound/audio_format.h"
#include "sound/player_settings.h"
#include "sound/sound_slots.h"
#include "sound/tone_queue.h"

namespace newcomer {

class MusicPlayer {
  public:
    explicit MusicPlayer(Lifecycle& life, std::size_t max_tune_frames = kMaxSoundFrames);

    // --- Game thread -------------------------------------------------------------------------
    void sub_play(std::string_view macro);
    void generatesound(double frequency_hz, double length_s, bool wait);
    // Starts the audio side on first use: opens the device (closed when the player goes) and
    // queues the lead-in silence.
    // When the device cannot be opened, the process ends with status
    // exit_status::kAudioUnavailable, 10001, or, after play_silence_without_device(), every
    // sound plays as silence of its length. Later calls do nothing.
    void sndsetup();

    const PlayerSettings& settings() const { return settings_; }
    bool audio_started() const { return audio_started_; }

    // --- Before the game thread starts -------------------------------------------------------
    // Where there is often no sound device (a terminal over SSH), the game goes on without one
    // as if its sounds had played.
    void play_silence_without_device() { silence_without_device_ = true; }

    // --- Event thread ------------------------------------------------------------------------
    void queue_step() { queue_.step(slots_); }
    // A foreground tune holds the game while it plays as silence, with no device to hear it on.
    bool holding_in_silence() const {
        return (life_.suspended() & kSuspendMusic) != 0 && slots_.plays_as_silence();
    }

    // --- For tests ---------------------------------------------------------------------------
    const ToneQueue& queue() const { return queue_; }
    const SoundSlots& slots() const { return slots_; }

  private:
    class Queuer;
    // Makes a sound of `samples` and queues it; with `hold`, a one-frame silent marker follows
    // and the game is held until the marker starts. A sound that cannot be made is dropped.
    void queue_sound(SampleBuffer&& samples, bool hold);

    Lifecycle& life_;
    PlayerSettings settings_;
    AudioDevice device_;  // closed after the slots have let go of their sounds
    SoundSlots slots_;
    ToneQueue queue_;
    bool audio_started_ = false;
    bool silence_without_device_ = false;
    std::size_t max_tune_frames_;
};

}  // namespace newcomer
