// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/device_format.h"

#include <SDL.h>

#include <bit>
#include <climits>
#include <cstring>
#include <utility>

#include "sound/frame_resampler.h"

namespace newcomer {
namespace {

DeviceSound whole(SampleBuffer&& samples) {
    const std::size_t bytes = samples.size() * sizeof(samples[0]);
    return {std::move(samples), static_cast<std::uint32_t>(bytes)};
}

}  // namespace

DeviceSound fit_to_device(SampleBuffer&& tune, const DeviceFormat& device) {
    static_assert(std::endian::native == std::endian::little,
                  "samples are rendered in host order and played as little-endian");
    if (tune.size() * sizeof(tune[0]) > kMaxSoundFrames * kBytesPerFrame) return {};
    if (device == kTuneFormat) return whole(std::move(tune));

    // The frame rate is changed here rather than by SDL's converter: SDL 1.2's own converter
    // only doubles and halves, so a 48,000 Hz device would play the tune fast and sharp.
    if (device.freq_hz != kTuneFormat.freq_hz) {
        auto resampled = resample_frames(tune, device.freq_hz);
        if (!resampled) return {};
        tune = std::move(*resampled);
    }
    const std::size_t tune_bytes = tune.size() * sizeof(tune[0]);

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, kTuneFormat.format, static_cast<Uint8>(kTuneFormat.channels),
                          device.freq_hz, device.format, static_cast<Uint8>(device.channels),
                          device.freq_hz) < 0)
        return {};
    if (cvt.needed == 0) return whole(std::move(tune));

    // The converter works in place in a buffer len_mult times the input.
    const auto multiple = static_cast<std::size_t>(cvt.len_mult);
    if (multiple == 0 || tune_bytes > static_cast<std::size_t>(INT_MAX) / multiple) return {};
    DeviceSound sound;
    sound.storage.resize((tune_bytes * multiple + 1) / sizeof(std::int16_t));
    std::memcpy(sound.storage.data(), tune.data(), tune_bytes);
    tune = SampleBuffer{};
    cvt.buf = reinterpret_cast<Uint8*>(sound.storage.data());
    cvt.len = static_cast<int>(tune_bytes);
    if (SDL_ConvertAudio(&cvt) < 0 || cvt.len_cvt <= 0) return {};
    sound.bytes = static_cast<std::uint32_t>(cvt.len_cvt);
    sound.storage.resize((sound.bytes + 1) / sizeof(std::int16_t));
    sound.storage.shrink_to_fit();
    return sound;
}

}  // namespace newcomer
