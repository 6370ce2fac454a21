// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/frame_resampler.h"

#include <cstdint>

namespace newcomer {

// Converts a whole interleaved stereo sound to another frame rate in one pass, blending the two
// input frames around each output position; positions are worked out in integers from the frame
// index, so no rounding error builds up along the sound.
std::optional<SampleBuffer> resample_frames(const SampleBuffer& frames, int to_rate_hz) {
    if (to_rate_hz <= 0) return std::nullopt;
    const auto to_rate = static_cast<std::uint64_t>(to_rate_hz);
    const std::uint64_t from_rate = kFrameRate_hz;
    const std::uint64_t in_frames = frames.size() / kSamplesPerFrame;
    // Rounds down: 3 input frames give 6 at 44,100 Hz and 1 at 11,025 Hz.
    const std::uint64_t out_frames = in_frames * to_rate / from_rate;
    if (out_frames > kMaxSoundFrames) return std::nullopt;

    SampleBuffer out(static_cast<std::size_t>(out_frames) * kSamplesPerFrame);
    for (std::uint64_t j = 0; j < out_frames; ++j) {
        // Output frame j lies at input position j × 22050 / to_rate.
        const std::uint64_t position = j * from_rate;
        const std::uint64_t i = position / to_rate;
        const double fraction =
            static_cast<double>(position % to_rate) / static_cast<double>(to_rate);
        // The last input frame has no successor, so it is blended with itself instead of reading
        // past the end.
        const std::uint64_t next = i + 1 < in_frames ? i + 1 : i;
        for (std::uint64_t channel = 0; channel < kSamplesPerFrame; ++channel) {
            const double a = frames[i * kSamplesPerFrame + channel];
            const double b = frames[next * kSamplesPerFrame + channel];
            out[j * kSamplesPerFrame + channel] = static_cast<std::int16_t>(a + (b - a) * fraction);
        }
    }
    return out;
}

}  // namespace newcomer
