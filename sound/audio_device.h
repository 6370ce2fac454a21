// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The audio device, from its opening for the music player to its closing by its owner.

#include <optional>
#include <string>

#include "sound/device_format.h"

namespace newcomer {

class AudioDevice {
  public:
    // Opens the device for 22,050 Hz signed 16-bit stereo with 1,024-frame buffers and gives the
    // mixer a channel per sound slot. Returns the format the device actually took, or nothing
    // when it cannot be opened. Once open, later calls open nothing more.
    std::optional<DeviceFormat> open();

    AudioDevice() = default;
    // Closes the device if this opened it (Mix_CloseAudio). Its owner keeps it beyond the sounds
    // that play on it, and SDL's own end (SDL_Quit) comes after it.
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

  private:
    std::optional<DeviceFormat> format_;  // what the device took, once open
};

// Why the device could not be opened, as SDL says it.
std::string audio_device_failure();

}  // namespace newcomer
