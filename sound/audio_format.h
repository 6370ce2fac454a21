// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sample format every sound of the program is rendered in, and the limits of one sound.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace newcomer {

// 22,050 frames per second; a frame is two signed 16-bit little-endian samples (left, right),
// always equal.
inline constexpr int kFrameRate_hz = 22050;
inline constexpr int kTuneChannels = 2;
inline constexpr std::size_t kBytesPerFrame = 4;
inline constexpr std::size_t kSamplesPerFrame = 2;

// A rendered sound: interleaved left and right samples.
using SampleBuffer = std::vector<std::int16_t>;

// The longest sound the program makes. The mixer takes a sound's byte count as a 32-bit number
// and the format converter as a signed int, so one sound stays below 2 GiB (about 6.7 hours).
inline constexpr std::size_t kMaxSoundFrames = 0x7FFF'FFFF / kBytesPerFrame;

}  // namespace newcomer
