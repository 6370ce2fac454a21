// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The tune being rendered by one macro string: notes and rests placed one after another, or on
// top of each other after a "," (a chord). A string whose MB splits it renders several tunes,
// one after another.

#include <cstddef>
#include <utility>
#include <vector>

#include "sound/audio_format.h"

namespace newcomer {

class TuneBuffer {
  public:
    // `render` makes the samples. `measure` only counts frames, taking every tone at its
    // untrimmed length, so that it finds an upper bound for each tune a string renders to.
    enum class Mode { render, measure };

    // A rendered tune may not grow beyond `max_frames`; a measured one has no limit.
    explicit TuneBuffer(std::size_t max_frames = kMaxSoundFrames, Mode mode = Mode::render)
        : max_frames_(max_frames), mode_(mode) {}

    // Render mode: the room to set aside for each tune, in order, when its first piece is
    // placed, so that its buffer is allocated once rather than grown note by note.
    void expect_tunes(std::vector<std::size_t> frames) { expected_frames_ = std::move(frames); }
    // Measure mode: the bound of each tune so far, the unfinished one included.
    std::vector<std::size_t> measured_tunes() const;

    // Places a note: a tone of `sounding_s` (trimmed by the tone generator) followed by
    // `silence_bytes` of silence. With `chord` the next piece starts where this one started.
    // False when the tune would grow beyond its limit; nothing is placed then.
    bool place_note(double frequency_hz, double sounding_s, double volume,
                    std::size_t silence_bytes, bool chord);
    // Places a rest of `bytes` of silence.
    bool place_rest(std::size_t bytes, bool chord);

    bool playit() const { return playit_; }  // anything placed since the last take()
    std::size_t wave_bytes() const { return wave_.size() * sizeof(wave_[0]); }
    std::size_t wave_base() const { return wave_base_ * kBytesPerFrame; }  // write position
    const SampleBuffer& wave() const { return wave_; }

    // Hands the finished tune over and starts the next one.
    SampleBuffer take();

  private:
    bool fits(std::size_t piece_frames) const;
    // Makes the buffer hold at least `frames` frames; the added frames are silent.
    void extend_to(std::size_t frames);
    std::size_t frames() const { return wave_.size() / kSamplesPerFrame; }
    void finish_piece(std::size_t piece_frames, bool chord);
    void measure_piece(std::size_t piece_frames, bool chord);

    SampleBuffer wave_;
    SampleBuffer scratch_;       // a tone that is mixed into what is already there
    std::size_t wave_base_ = 0;  // write position in frames
    bool playit_ = false;
    std::size_t max_frames_;
    Mode mode_;
    std::size_t tune_index_ = 0;  // how many tunes were taken
    std::vector<std::size_t> expected_frames_;
    std::size_t measured_frames_ = 0;  // measure mode: the size the tune would have
    std::vector<std::size_t> measured_tunes_;
};

}  // namespace newcomer
