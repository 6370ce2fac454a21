// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The format the audio device took, and fitting rendered sounds to it.

#include <cstddef>
#include <cstdint>

#include "sound/audio_format.h"

namespace newcomer {

struct DeviceFormat {
    int freq_hz = kFrameRate_hz;
    std::uint16_t format = 0x8010;  // signed 16-bit little-endian samples
    int channels = kTuneChannels;

    bool operator==(const DeviceFormat&) const = default;
};

// The format the program renders in and asks the device for.
inline constexpr DeviceFormat kTuneFormat{};

// A sound's bytes as the device plays them.
struct DeviceSound {
    SampleBuffer storage;     // owns the bytes; 16-bit units only for alignment
    std::uint32_t bytes = 0;  // how many of them make the sound
};

// Converts `tune` (in the tune format) to `device` so that it keeps its pitch and speed. An
// empty result (bytes 0) means the conversion is not possible.
DeviceSound fit_to_device(SampleBuffer&& tune, const DeviceFormat& device);

}  // namespace newcomer
