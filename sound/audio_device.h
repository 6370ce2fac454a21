// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Opening the audio device for the music player.

#include <optional>
#include <string>

#include "sound/device_format.h"

namespace newcomer {

// Opens the device for 22,050 Hz signed 16-bit stereo with 1,024-frame buffers, has it closed
// at process exit and gives the mixer a channel per sound slot. Returns the format the device
// actually took, or nothing when it cannot be opened.
std::optional<DeviceFormat> open_audio_device();

// Why the device could not be opened, as SDL says it.
std::string audio_device_failure();

}  // namespace newcomer
