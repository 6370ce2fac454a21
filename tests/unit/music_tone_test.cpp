// SPDX-License-Identifier: GPL-2.0-or-later
// The tone generator: triangle waves, their trimming, and silences.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "sound/audio_format.h"
#include "sound/tone_generator.h"

namespace newcomer {
namespace {

struct Rendered {
    SampleBuffer frames;
    std::size_t kept_frames = 0;
};

Rendered render(double freq_hz, double length_s, double volume) {
    Rendered r;
    r.frames.resize(soundwave_frames(length_s) * kSamplesPerFrame);
    r.kept_frames = soundwave(freq_hz, length_s, volume, r.frames) / kBytesPerFrame;
    return r;
}

TEST(MusicTone, TrimmedJustBeforeTheLastUpwardCrossing) {
    // The first notes of the theme at tempo 120, volume 50, normal articulation.
    const struct {
        int n;
        double sounding_s;
        std::size_t frames;
        std::size_t kept;
    } cases[] = {
        {-17, 0.875 * 0.125, 2411, 2409},  // e, a sixteenth
        {-19, 0.875 * 0.125, 2411, 2403},  // d
        {-21, 0.875 * 0.375, 7235, 7080},  // c, a dotted eighth
        {-21, 0.875 * 0.25, 4823, 4720},   // c, an eighth
    };
    for (const auto& c : cases) {
        const Rendered r = render(note_frequency_hz(c.n), c.sounding_s, 0.5);
        EXPECT_EQ(r.frames.size() / kSamplesPerFrame, c.frames) << c.n;
        EXPECT_EQ(r.kept_frames, c.kept) << c.n;
        // The kept part ends at or below zero and the next frame rises above it.
        EXPECT_LE(r.frames[2 * (c.kept - 1)], 0) << c.n;
        EXPECT_GT(r.frames[2 * c.kept], 0) << c.n;
    }
}

TEST(MusicTone, TriangleShape) {
    // 441 Hz: exactly 50 frames a period. The wave moves by 0.08 of its peak each frame and
    // turns at 0.96 (frames 12 and 13), back through 0 at frame 25.
    const Rendered r = render(441, 1.0, 0.5);
    const struct {
        std::size_t frame;
        std::int16_t sample;
    } shape[] = {{0, 0},      {1, 1310},    {12, 15728},  {13, 15728}, {14, 14417}, {25, 0},
                 {26, -1310}, {37, -15728}, {38, -15728}, {50, 0},     {51, 1310}};
    for (const auto& s : shape)
        EXPECT_EQ(r.frames[2 * s.frame], s.sample) << s.frame;
    for (std::size_t i = 0; i < r.frames.size(); i += 2)
        ASSERT_EQ(r.frames[i], r.frames[i + 1]);
    // 441 whole periods in 22,050 frames; the last upward crossing is at frame 22001.
    EXPECT_EQ(r.kept_frames, 22001u);
}

TEST(MusicTone, TonesWithoutACompletePeriod) {
    const struct {
        double freq_hz;
        double length_s;
        double volume;
        std::size_t frames;
        std::size_t kept;
    } cases[] = {
        {440, 0.5, 0.0, 11025, 11025},  // volume 0: never above zero, nothing trimmed
        {440, 0.0, 0.5, 1, 1},          // no length: one frame, which is 0
        {1e-9, 0.1, 1.0, 2205, 2205},   // a step too small to leave zero
        {1, 0.01, 1.0, 220, 1},         // its only rise is right after frame 0: all cut
    };
    for (const auto& c : cases) {
        const Rendered r = render(c.freq_hz, c.length_s, c.volume);
        EXPECT_EQ(r.frames.size() / kSamplesPerFrame, c.frames);
        EXPECT_EQ(r.kept_frames, c.kept) << c.freq_hz << " Hz, volume " << c.volume;
    }
}

TEST(MusicTone, AbsurdArgumentsStayWithinSamples) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double freq_hz : {20000.0, 1e9, -440.0, nan}) {
        const Rendered r = render(freq_hz, 0.05, 1.0);
        EXPECT_LE(r.kept_frames, r.frames.size() / kSamplesPerFrame) << freq_hz;
    }
    const Rendered loud = render(440, 0.05, 7.0);  // beyond full volume: clipped, not wrapped
    EXPECT_EQ(*std::max_element(loud.frames.begin(), loud.frames.end()), 32767);
}

TEST(MusicTone, FrameCountsAndSilences) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double length_s;
        std::size_t tone_frames;
        std::size_t silence_bytes;
    } cases[] = {
        {0.5, 11025, 44100},
        {0.015625, 344, 1376},  // 344.53 frames, truncated
        {0.0, 1, 4},            // at least one frame
        {1e-6, 1, 4},
        {-3.0, 1, 4},
        {nan, 1, 4},
        {inf, kMaxSoundFrames + 1, 4 * (kMaxSoundFrames + 1)},  // too long for one sound
        {1e300, kMaxSoundFrames + 1, 4 * (kMaxSoundFrames + 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(soundwave_frames(c.length_s), c.tone_frames) << c.length_s;
        EXPECT_EQ(wavesize(c.length_s), c.silence_bytes) << c.length_s;
    }
}

TEST(MusicTone, EqualTemperament) {
    const struct {
        int n;
        double freq_hz;
    } cases[] = {{0, 440.0}, {12, 880.0}, {-9, 261.63}, {-33, 65.41}, {50, 7902.13}, {51, 8372.02}};
    for (const auto& c : cases)
        EXPECT_NEAR(note_frequency_hz(c.n), c.freq_hz, 0.005) << c.n;
}

}  // namespace
}  // namespace newcomer
