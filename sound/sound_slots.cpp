// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/sound_slots.h"

#include <SDL_mixer.h>

#include <climits>
#include <utility>

namespace newcomer {

// Keeps rendered sounds in a fixed array of slots, where slot i plays on mixer channel i and
// handle 0 marks a free slot. func__sndraw fits samples to the device and hands out a handle,
// sub__sndplay starts the sound, func__sndplaying polls it, and sub__sndclose gives it up for
// freeing once it has stopped. The methods that take a handle lock mutex_; helpers such as find,
// still_playing and free_slot do not, and need it held already.
void SoundSlots::ChunkFree::operator()(Mix_Chunk* chunk) const {
    // The chunk only points at the slot's bytes (Mix_QuickLoad_RAW); the slot frees those.
    Mix_FreeChunk(chunk);
}

SoundSlots::~SoundSlots() {
    std::lock_guard lock(mutex_);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    bool audio_open = false;
    bool asked = false;
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = snd_[i];
        if (slot.handle == 0) continue;
        if (!asked) {
            // At process exit the device may already be closed; then nothing plays any more.
            audio_open = Mix_QuerySpec(&frequency, &format, &channels) != 0;
            asked = true;
        }
        if (audio_open && !slot.silent) Mix_HaltChannel(i);
        free_slot(slot);
    }
}

// Applies to sounds made from now on; samples already fitted to the earlier format stay as they
// are.
void SoundSlots::set_device_format(const DeviceFormat& format) {
    std::lock_guard lock(mutex_);
    device_ = format;
}

void SoundSlots::play_as_silence() {
    std::lock_guard lock(mutex_);
    silent_ = true;
}

bool SoundSlots::plays_as_silence() const {
    std::lock_guard lock(mutex_);
    return silent_;
}

int SoundSlots::find(int handle) const {
    // Refused up front, since 0 would otherwise match the first free slot.
    if (handle == 0) return -1;
    for (int i = 0; i < kSlotCount; ++i)
        if (snd_[i].handle == handle) return i;
    return -1;
}

int SoundSlots::first_free() const {
    for (int i = 0; i < kSlotCount; ++i)
        if (snd_[i].handle == 0) return i;
    return -1;
}

int SoundSlots::func__sndraw(SampleBuffer&& frames) {
    std::lock_guard lock(mutex_);
    const int index = first_free();
    if (index < 0) return 0;
    Slot& slot = snd_[index];
    // The slot counts as taken only once its handle is set below, so a failing return leaves it
    // free.
    slot = Slot{};
    // Measured before make_chunk moves the samples away: 44,100 frames are 176,400 bytes, and
    // 176,400 / 22,050 / 4 gives 2 s.
    const double length_s =
        static_cast<double>(frames.size() * sizeof(frames[0])) / kFrameRate_hz / kBytesPerFrame;
    if (silent_) {
        if (frames.empty()) return 0;  // as a sound of no bytes cannot be made with a device
        slot.silent = true;
    } else if (!make_chunk(index, std::move(frames))) {
        return 0;
    }
    slot.length_s = length_s;
    slot.handle = snd_free_handle_;
    // Handles count up from 2 and wrap from -1 back to 2, so 0 never names a sound.
    if (snd_free_handle_ == INT32_MAX)
        snd_free_handle_ = INT32_MIN;
    else if (snd_free_handle_ == -1)
        snd_free_handle_ = 2;
    else
        ++snd_free_handle_;
    return slot.handle;
}

bool SoundSlots::make_chunk(int index, SampleBuffer&& frames) {
    DeviceSound sound = fit_to_device(std::move(frames), device_);
    // Zero bytes means either an empty sound or one that could not be converted.
    if (sound.bytes == 0) return false;
    Mix_Volume(index, MIX_MAX_VOLUME);
    Mix_Chunk* chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.storage.data()), sound.bytes);
    if (chunk == nullptr) return false;
    Slot& slot = snd_[index];
    slot.sound = std::move(sound);  // moving a vector keeps its bytes where the chunk points
    slot.chunk.reset(chunk);
    return true;
}

void SoundSlots::sub__sndplay(int handle) {
    std::lock_guard lock(mutex_);
    const int index = find(handle);
    if (index < 0) return;
    Slot& slot = snd_[index];
    if (slot.silent) {
        // No channel plays a silent sound, so a deadline on the steady clock stands in for it: 2 s
        // of silence counts as playing until 2 s from now.
        slot.silence_ends = std::chrono::steady_clock::now() +
                            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(slot.length_s));
    } else {
        Mix_HaltChannel(index);
        // No repeats (0) and no time limit (-1).
        Mix_PlayChannelTimed(index, slot.chunk.get(), 0, -1);
    }
    slot.playing = true;
}

// The end of a sound is noticed only when asked for here, which then clears the flag; a sound
// never started is not playing.
bool SoundSlots::still_playing(int index) {
    Slot& slot = snd_[index];
    if (!slot.playing) return false;
    const bool ended = slot.silent ? std::chrono::steady_clock::now() >= slot.silence_ends
                                   : Mix_Playing(index) == 0;
    if (ended) slot.playing = false;
    return slot.playing;
}

bool SoundSlots::func__sndplaying(int handle) {
    std::lock_guard lock(mutex_);
    const int index = find(handle);
    return index >= 0 && still_playing(index);
}

// A sound closed while it plays keeps its slot and handle until it ends. Nothing frees it at that
// moment: a later close, of whichever sound, sweeps it up.
void SoundSlots::sub__sndclose(int handle) {
    std::lock_guard lock(mutex_);
    const int index = find(handle);
    if (index < 0) return;
    snd_[index].closed = true;
    snd_check();
}

void SoundSlots::snd_check() {
    for (int i = 0; i < kSlotCount; ++i) {
        Slot& slot = snd_[i];
        if (slot.handle == 0 || !slot.closed || still_playing(i)) continue;
        free_slot(slot);
    }
}

void SoundSlots::free_slot(Slot& slot) {
    // Every slot owns its own chunk, so freeing it never pulls a chunk from under another slot.
    slot.chunk.reset();  // Mix_FreeChunk first, then the bytes it played
    slot.sound = DeviceSound{};
    // length_s and silence_ends may keep old values, as func__sndraw resets the whole slot before
    // using it again.
    slot.handle = 0;
    slot.silent = false;
    slot.playing = false;
    slot.closed = false;
}

// Closed sounds not yet swept up count too.
int SoundSlots::occupied() const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const Slot& slot : snd_)
        if (slot.handle != 0) ++count;
    return count;
}

bool SoundSlots::holds(int handle) const {
    std::lock_guard lock(mutex_);
    return find(handle) >= 0;
}

double SoundSlots::length_s(int handle) const {
    std::lock_guard lock(mutex_);
    const int index = find(handle);
    return index < 0 ? 0 : snd_[index].length_s;
}

// Also 0 for a silent sound, which keeps its length but no samples.
std::size_t SoundSlots::sample_bytes(int handle) const {
    std::lock_guard lock(mutex_);
    const int index = find(handle);
    return index < 0 ? 0 : snd_[index].sound.bytes;
}

}  // namespace newcomer
