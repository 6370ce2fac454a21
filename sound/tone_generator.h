// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The tone generator: triangle waves and silences measured in frames of the tune format.

#include <cstddef>
#include <cstdint>
#include <span>

namespace newcomer {

// trunc(22050 × length_s) frames, at least `minimum`. A length too long for one sound (or
// infinite) comes back as kMaxSoundFrames + 1, so callers refuse it without ever converting an
// out-of-range number; a length that is not a number counts as `minimum`.
std::size_t frames_in(double length_s, std::size_t minimum);

// The frames soundwave() renders for a tone of `length_s` before trimming: at least 1.
inline std::size_t soundwave_frames(double length_s) {
    return frames_in(length_s, 1);
}

// The byte count of a silence of `length_s`: 4 × trunc(22050 × length_s), at least 4.
std::size_t wavesize(double length_s);

// The frequency of semitone `n`, counted from A = 440 Hz in equal temperament.
double note_frequency_hz(int n);

// Renders a triangle wave of `frequency_hz` with peak `volume` × 32767 into `frames`, which holds
// soundwave_frames(length_s) frames (two samples each). Returns soundwave_bytes: the byte count
// of the part to keep, which ends just before the wave's last upward zero crossing so that the
// tone stops without a click; a silent tone keeps every frame.
std::size_t soundwave(double frequency_hz, double length_s, double volume,
                      std::span<std::int16_t> frames);

}  // namespace newcomer
