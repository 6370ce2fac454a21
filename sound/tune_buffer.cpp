// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/tune_buffer.h"

#include <algorithm>
#include <utility>

#include "sound/tone_generator.h"

namespace newcomer {

bool TuneBuffer::fits(std::size_t piece_frames) const {
    return piece_frames <= max_frames_ && wave_base_ <= max_frames_ - piece_frames;
}

void TuneBuffer::extend_to(std::size_t frame_count) {
    // The first piece sets aside the expected room. Should a tune outgrow it, std::vector still
    // grows geometrically, so it is copied only a logarithmic number of times.
    if (wave_.capacity() == 0 && tune_index_ < expected_frames_.size() &&
        expected_frames_[tune_index_] > frame_count)
        wave_.reserve(std::min(expected_frames_[tune_index_], max_frames_) * kSamplesPerFrame);
    if (frame_count > frames()) wave_.resize(frame_count * kSamplesPerFrame);
}

void TuneBuffer::measure_piece(std::size_t piece_frames, bool chord) {
    measured_frames_ = std::max(measured_frames_, wave_base_ + piece_frames);
    finish_piece(piece_frames, chord);
}

void TuneBuffer::finish_piece(std::size_t piece_frames, bool chord) {
    if (!chord) wave_base_ += piece_frames;
    playit_ = true;
}

bool TuneBuffer::place_note(double frequency_hz, double sounding_s, double volume,
                            std::size_t silence_bytes, bool chord) {
    const std::size_t tone_frames = soundwave_frames(sounding_s);
    const std::size_t silence_frames = silence_bytes / kBytesPerFrame;
    if (mode_ == Mode::measure) {
        measure_piece(tone_frames + silence_frames, chord);
        return true;
    }
    if (tone_frames > max_frames_ || !fits(tone_frames + silence_frames)) return false;

    std::size_t kept_frames = 0;
    if (wave_base_ == frames()) {
        // At the end of the tune the tone is rendered in place; the frames cut off by trimming
        // are dropped before the silence is added, so the silence is zero.
        extend_to(wave_base_ + tone_frames);
        const std::span<std::int16_t> tone(wave_.data() + wave_base_ * kSamplesPerFrame,
                                           tone_frames * kSamplesPerFrame);
        kept_frames = soundwave(frequency_hz, sounding_s, volume, tone) / kBytesPerFrame;
        wave_.resize((wave_base_ + kept_frames) * kSamplesPerFrame);
        extend_to(wave_base_ + kept_frames + silence_frames);
    } else {
        // After a "," the tone sounds together with what is there: samples are added and the
        // sum clamped to +-32767.
        scratch_.resize(tone_frames * kSamplesPerFrame);
        kept_frames = soundwave(frequency_hz, sounding_s, volume, scratch_) / kBytesPerFrame;
        extend_to(wave_base_ + kept_frames + silence_frames);
        std::int16_t* out = wave_.data() + wave_base_ * kSamplesPerFrame;
        for (std::size_t i = 0; i < kept_frames * kSamplesPerFrame; ++i) {
            const int sum = out[i] + scratch_[i];
            out[i] = static_cast<std::int16_t>(std::clamp(sum, -32767, 32767));
        }
    }
    finish_piece(kept_frames + silence_frames, chord);
    return true;
}

bool TuneBuffer::place_rest(std::size_t bytes, bool chord) {
    const std::size_t rest_frames = bytes / kBytesPerFrame;
    if (mode_ == Mode::measure) {
        measure_piece(rest_frames, chord);
        return true;
    }
    if (!fits(rest_frames)) return false;
    extend_to(wave_base_ + rest_frames);  // silence mixed into anything is that thing
    finish_piece(rest_frames, chord);
    return true;
}

std::vector<std::size_t> TuneBuffer::measured_tunes() const {
    std::vector<std::size_t> tunes = measured_tunes_;
    if (playit_) tunes.push_back(measured_frames_);
    return tunes;
}

SampleBuffer TuneBuffer::take() {
    if (mode_ == Mode::measure) measured_tunes_.push_back(measured_frames_);
    measured_frames_ = 0;
    ++tune_index_;
    SampleBuffer tune = std::exchange(wave_, SampleBuffer{});
    wave_base_ = 0;
    playit_ = false;
    return tune;
}

}  // namespace newcomer
