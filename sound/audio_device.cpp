// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/audio_device.h"

#include <SDL_mixer.h>

#include <cstdlib>

#include "sound/sound_slots.h"

namespace newcomer {

std::optional<DeviceFormat> open_audio_device() {
    if (Mix_OpenAudio(kTuneFormat.freq_hz, kTuneFormat.format, kTuneFormat.channels, 1024) != 0)
        return std::nullopt;
    std::atexit(Mix_CloseAudio);
    Mix_AllocateChannels(SoundSlots::kSlotCount);
    DeviceFormat taken;
    Uint16 format = 0;
    if (Mix_QuerySpec(&taken.freq_hz, &format, &taken.channels) == 0) return kTuneFormat;
    taken.format = format;
    return taken;
}

std::string audio_device_failure() {
    return Mix_GetError();
}

}  // namespace newcomer
