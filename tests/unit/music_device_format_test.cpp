// SPDX-License-Identifier: GPL-2.0-or-later
// Fitting rendered sounds to a device that took another format than the one asked for.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "sound/device_format.h"
#include "sound/tone_generator.h"

namespace newcomer {
namespace {

// SDL's format codes: the low byte is the sample size in bits, 0x8000 marks signed samples and
// 0x1000 big-endian ones.
constexpr std::uint16_t kS16LSB = 0x8010;
constexpr std::uint16_t kS16MSB = 0x9010;
constexpr std::uint16_t kU8 = 0x0008;

// One second of a 441 Hz triangle at half volume.
SampleBuffer one_second_of_441_hz() {
    // Two samples for each of 22050 frames. A period is 22050 / 441 = 50 frames, so the second
    // holds 441 whole ones.
    SampleBuffer tone(2 * 22050);
    soundwave(441, 1.0, 0.5, tone);
    return tone;
}

TEST(MusicDeviceFormat, TheAskedFormatPassesUnchanged) {
    SampleBuffer tone = one_second_of_441_hz();
    // Taken before the move, to recognise the same storage afterwards.
    const std::int16_t* bytes = tone.data();
    const DeviceSound sound = fit_to_device(std::move(tone), kTuneFormat);
    EXPECT_EQ(sound.bytes, 4u * 22050);
    EXPECT_EQ(sound.storage.data(), bytes);  // handed over, not copied
}

TEST(MusicDeviceFormat, OtherFormatsKeepPitchAndSpeed) {
    // The bytes of a frame are sample size times channels: 16-bit mono and 8-bit stereo both give
    // 2.
    const struct {
        DeviceFormat device;
        int bytes_per_frame;
    } cases[] = {
        {{44100, kS16LSB, 2}, 4}, {{11025, kS16LSB, 2}, 4}, {{48000, kS16LSB, 2}, 4},
        {{32000, kS16LSB, 2}, 4}, {{96000, kS16LSB, 2}, 4}, {{8000, kS16LSB, 2}, 4},
        {{48000, kS16LSB, 1}, 2}, {{22050, kS16MSB, 2}, 4}, {{22050, kS16LSB, 1}, 2},
        {{22050, kU8, 2}, 2},
    };
    for (const auto& c : cases) {
        const DeviceSound sound = fit_to_device(one_second_of_441_hz(), c.device);
        // Still one second long at the device's rate.
        const double seconds =
            static_cast<double>(sound.bytes) / c.bytes_per_frame / c.device.freq_hz;
        // At 44100 Hz in 16-bit stereo one second is 176400 bytes: 176400 / 4 / 44100 = 1. The
        // tolerance lets a converter be off by a few frames.
        EXPECT_NEAR(seconds, 1.0, 0.001) << c.device.freq_hz << " " << c.device.format;
        // The samples are read below as native 16-bit numbers, which these two layouts are not;
        // SampleLayouts checks them.
        if (c.device.format == kU8 || c.device.format == kS16MSB) continue;
        // Still 441 periods in that second.
        const auto* samples = sound.storage.data();
        const std::size_t frames = sound.bytes / c.bytes_per_frame;
        // Steps from frame to frame, so only the first channel is counted. It rises through zero
        // once a period, and the tolerance of 2 covers the ends.
        const std::size_t step = static_cast<std::size_t>(c.device.channels);
        int rises = 0;
        for (std::size_t i = 1; i < frames; ++i)
            rises += samples[i * step] > 0 && samples[(i - 1) * step] <= 0;
        EXPECT_NEAR(rises, 441, 2) << c.device.freq_hz << " " << c.device.channels;
    }
}

TEST(MusicDeviceFormat, SampleLayouts) {
    const SampleBuffer tone = one_second_of_441_hz();
    // Each call gets a copy to consume, so `tone` stays whole for the comparison.
    const DeviceSound big_endian = fit_to_device(SampleBuffer(tone), {22050, kS16MSB, 2});
    const DeviceSound unsigned_8 = fit_to_device(SampleBuffer(tone), {22050, kU8, 2});
    const auto* be = reinterpret_cast<const unsigned char*>(big_endian.storage.data());
    const auto* u8 = reinterpret_cast<const unsigned char*>(unsigned_8.storage.data());
    for (std::size_t i = 0; i < tone.size(); ++i) {
        // Unsigned, so that the shift gives the plain high byte. A sample of -2 is 0xFFFE: bytes
        // 0xFF and 0xFE in big-endian order, and 0xFF ^ 0x80 = 127 as unsigned 8-bit, just under
        // the middle value 128.
        const auto value = static_cast<std::uint16_t>(tone[i]);
        ASSERT_EQ(be[2 * i], value >> 8) << i;
        ASSERT_EQ(be[2 * i + 1], value & 0xFF) << i;
        // SDL 1.2 truncates to 8 bits, SDL 2 (under sdl12-compat) may round.
        ASSERT_NEAR(u8[i], ((value >> 8) ^ 0x80) & 0xFF, 1) << i;
    }
}

}  // namespace
}  // namespace newcomer
