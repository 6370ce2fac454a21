#include "sound/tone_generator.h"

#include <cmath>

#include "sound/audio_format.h"

namespace newcomer {
namespace {

// value × peak truncated toward zero into a 16-bit sample. Within range for every tone the
// player makes; the clamp only keeps absurd arguments (a tone above 11 kHz, say) defined.
std::int16_t to_sample(double scaled) {
    scaled = std::fmin(std::fmax(scaled, -32768.0), 32767.0);
    return static_cast<std::int16_t>(scaled);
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

    double value = 0;
    bool rising = true;
    std::int16_t previous = 1;  // before the first frame the wave counts as positive
    std::size_t last_rise = 0;  // 0: no upward zero crossing seen
    std::int16_t* out = frames.data();
    for (std::size_t i = 0; i < count; ++i) {
        const std::int16_t x = to_sample(value * peak);
        out[2 * i] = x;
        out[2 * i + 1] = x;
        if (x > 0 && previous <= 0) last_rise = i;
        previous = x;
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
    return kBytesPerFrame * (last_rise != 0 ? last_rise : count);
}

}  // namespace newcomer
