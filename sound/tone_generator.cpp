// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/tone_generator.h"

#include <cmath>

#include "sound/audio_format.h"

namespace newcomer {
namespace {

// The wave as it runs from frame to frame: it rises by `step` until it reaches 1, turns, falls
// to -1, turns again, and so on.
struct Triangle {
    double value = 0;
    bool rising = true;

    void advance(double step) {
        if (rising) {
            value += step;
            if (value >= 1) {
                value = 2 - value;
                rising = false;
            }
        } else {
            value -= step;
            if (value <= -1) {
                value = -2 - value;
                rising = true;
            }
        }
    }
};

// Renders the frames; `to_sample` turns value × peak into a sample. Returns the last frame at
// which the wave rose above zero, or 0 if it never did.
template <typename ToSample>
std::size_t render(std::int16_t* out, std::size_t count, double step, double peak,
                   ToSample to_sample) {
    Triangle wave;
    std::int16_t previous = 1;  // before the first frame the wave counts as positive
    std::size_t last_rise = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int16_t x = to_sample(wave.value * peak);
        out[2 * i] = x;
        out[2 * i + 1] = x;
        last_rise = x > 0 && previous <= 0 ? i : last_rise;
        previous = x;
        wave.advance(step);
    }
    return last_rise;
}

}  // namespace

std::size_t frames_in(double length_s, std::size_t minimum) {
    const double frames = std::trunc(length_s * kFrameRate_hz);
    if (std::isnan(frames) || frames < static_cast<double>(minimum)) return minimum;
    if (frames > static_cast<double>(kMaxSoundFrames)) return kMaxSoundFrames + 1;
    return static_cast<std::size_t>(frames);
}

std::size_t wavesize(double length_s) {
    return kBytesPerFrame * frames_in(length_s, 1);
}

double note_frequency_hz(int n) {
    return 440.0 * std::pow(2.0, n / 12.0);
}

std::size_t soundwave(double frequency_hz, double length_s, double volume,
                      std::span<std::int16_t> frames) {
    const double samples = kFrameRate_hz * length_s;
    const double peak = volume * 32767;
    const double step = samples == 0 ? 0 : 4 * frequency_hz * length_s / samples;
    const std::size_t count = frames.size() / kSamplesPerFrame;

    // With a step of at most 2 the wave never leaves -1 ... 1 (2 - value is exact there), so
    // value × peak always fits a sample and is simply truncated. Anything else (a tone above
    // 11 kHz, a negative or undefined frequency, a volume beyond full) is clamped per frame.
    const bool in_range = step >= 0 && step <= 2 && peak >= 0 && peak <= 32767;
    const std::size_t last_rise =
        in_range ? render(frames.data(), count, step, peak,
                          [](double scaled) { return static_cast<std::int16_t>(scaled); })
                 : render(frames.data(), count, step, peak, [](double scaled) {
                       scaled = std::fmin(std::fmax(scaled, -32768.0), 32767.0);
                       return static_cast<std::int16_t>(scaled);
                   });
    return kBytesPerFrame * (last_rise != 0 ? last_rise : count);
}

}  // namespace newcomer
