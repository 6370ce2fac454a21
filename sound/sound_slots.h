// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 256 sound slots: sounds made from rendered samples, each playing on its own mixer
// channel (slot i on channel i) and known to the rest of the program by a handle.
//
// The game thread creates sounds; the event thread starts, polls and releases them. Every
// operation takes the slot table's lock, so creation and release never interleave.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "sound/audio_format.h"
#include "sound/device_format.h"
#include "sound/queued_sounds.h"

struct Mix_Chunk;

namespace newcomer {

class SoundSlots final : public QueuedSounds {
  public:
    static constexpr int kSlotCount = 256;

    SoundSlots() = default;
    // Frees every sound. Safe after the audio device has been closed at process exit, and when
    // it was never opened.
    ~SoundSlots();
    SoundSlots(const SoundSlots&) = delete;
    SoundSlots& operator=(const SoundSlots&) = delete;

    // The format the device took; sounds made afterwards are converted to it.
    void set_device_format(const DeviceFormat& format);
    // Without a device: every sound made afterwards is silence of its length, which plays, by
    // the clock, as long as the sound would have.
    void play_as_silence();
    // Whether sounds play as silence (play_as_silence() was called). Either thread.
    bool plays_as_silence() const;

    // Makes a sound of `frames` (tune format), which it owns from then on. Returns its handle,
    // or 0 when all slots are taken or the mixer refuses the sound.
    int func__sndraw(SampleBuffer&& frames);
    void sub__sndplay(int handle) override;
    bool func__sndplaying(int handle) override;
    // Marks the sound closed; it is freed as soon as it no longer plays.
    void sub__sndclose(int handle) override;

    // For tests and diagnostics.
    int occupied() const;
    bool holds(int handle) const;
    double length_s(int handle) const;           // 0 for an unknown handle
    std::size_t sample_bytes(int handle) const;  // the bytes the device plays, 0 if unknown

  private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Slot {
        int handle = 0;  // 0 while the slot is free
        // The bytes the chunk plays in place; declared first so that they outlive the chunk.
        DeviceSound sound;
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
        double length_s = 0;
        // A sound made without a device: nothing is mixed, it plays until this moment.
        bool silent = false;
        std::chrono::steady_clock::time_point silence_ends{};
        bool playing = false;
        bool closed = false;
    };

    // Gives the slot at `index` a mixer chunk of `frames`; false when it cannot be made.
    bool make_chunk(int index, SampleBuffer&& frames);
    int find(int handle) const;  // slot index, or -1
    int first_free() const;      // slot index, or -1
    bool still_playing(int index);
    void snd_check();
    void free_slot(Slot& slot);

    mutable std::mutex mutex_;
    std::array<Slot, kSlotCount> snd_{};
    std::int32_t snd_free_handle_ = 2;
    DeviceFormat device_{};
    bool silent_ = false;
};

}  // namespace newcomer
