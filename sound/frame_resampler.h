// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Changing the frame rate of a rendered sound.

#include <optional>

#include "sound/audio_format.h"

namespace newcomer {

// `frames` (stereo, 22,050 Hz) at `to_rate_hz`, by linear interpolation, so that the sound
// keeps its pitch and length. Nothing when the result would be too long for one sound or the
// rate is not positive.
std::optional<SampleBuffer> resample_frames(const SampleBuffer& frames, int to_rate_hz);

}  // namespace newcomer
