// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/audio_device.h"

#include <SDL_mixer.h>

#include "sound/sound_slots.h"

namespace newcomer {

// Opens SDL_mixer's output and remembers the format it took. A filled format_ also marks that
// there is a device to close, so after a failed open the next call tries again.
AudioDevice::~AudioDevice() {
    if (format_) Mix_CloseAudio();
}

std::optional<DeviceFormat> AudioDevice::open() {
    if (format_) return format_;
    if (Mix_OpenAudio(kTuneFormat.freq_hz, kTuneFormat.format, kTuneFormat.channels, 1024) != 0)
        return std::nullopt;
    Mix_AllocateChannels(SoundSlots::kSlotCount);
    DeviceFormat taken;
    Uint16 format = 0;
    // Without an answer the requested format is assumed.
    if (Mix_QuerySpec(&taken.freq_hz, &format, &taken.channels) == 0) {
        format_ = kTuneFormat;
    } else {
        taken.format = format;
        format_ = taken;
    }
    return format_;
}

std::string audio_device_failure() {
    return Mix_GetError();
}

}  // namespace newcomer
