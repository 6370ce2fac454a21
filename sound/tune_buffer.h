#pragma once
// The tune being rendered by one macro string: notes and rests placed one after another, or on
// top of each other after a "," (a chord).

#include <cstddef>

#include "sound/audio_format.h"

namespace newcomer {

class TuneBuffer {
  public:
    // A tune may not grow beyond `max_frames`.
    explicit TuneBuffer(std::size_t max_frames = kMaxSoundFrames) : max_frames_(max_frames) {}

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

    // Hands the rendered samples over and starts a fresh tune.
    SampleBuffer take();

  private:
    bool fits(std::size_t piece_frames) const;
    // Makes the buffer hold at least `frames` frames; the added frames are silent.
    void extend_to(std::size_t frames);
    std::size_t frames() const { return wave_.size() / kSamplesPerFrame; }
    void finish_piece(std::size_t piece_frames, bool chord);

    SampleBuffer wave_;
    SampleBuffer scratch_;       // a tone that is mixed into what is already there
    std::size_t wave_base_ = 0;  // write position in frames
    bool playit_ = false;
    std::size_t max_frames_;
};

}  // namespace newcomer
