// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/music_player.h"

#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "services/core/exit_statuses.h"
#include "sound/macro_parser.h"
#include "sound/missing_device_words.h"
#include "sound/tone_generator.h"

namespace newcomer {
namespace {

// The silence queued when the audio side starts: 8,192 frames, about 0.37 s.
constexpr std::size_t kLeadInBytes = 32768;

}  // namespace

// Passes each tune to the player as soon as the parser hands it over, so the part before an MB is
// queued while the rest of the string is still to be rendered.
class MusicPlayer::Queuer final : public TuneOutput {
  public:
    explicit Queuer(MusicPlayer& player) : player_(player) {}
    void queue_tune(SampleBuffer&& samples, bool hold) override {
        player_.queue_sound(std::move(samples), hold);
    }

  private:
    MusicPlayer& player_;
};

MusicPlayer::MusicPlayer(Lifecycle& life, std::size_t max_tune_frames)
    : life_(life), queue_(life), max_tune_frames_(max_tune_frames) {}

void MusicPlayer::sndsetup() {
    if (audio_started_) return;
    const auto format = device_.open();
    if (!format && !silence_without_device_) {
        // The game's own end without a sound device; the player is told why, and what to do.
        // (The classic SDL 1.2 may leave its reason empty on the game thread.)
        const std::string reason = audio_device_failure();
        const std::string_view what_to_do = missing_device_words();
        std::fprintf(
            stderr,
            "newcomer: no sound device for the theme tune%s%s%s, so the program ends %.*s\n",
            reason.empty() ? "" : " (", reason.c_str(), reason.empty() ? "" : ")",
            static_cast<int>(what_to_do.size()), what_to_do.data());
        life_.exit_program(exit_status::kAudioUnavailable);
    }
    audio_started_ = true;
    if (format)
        slots_.set_device_format(*format);
    else
        slots_.play_as_silence();
    const int lead_in = slots_.func__sndraw(SampleBuffer(kLeadInBytes / sizeof(std::int16_t)));
    if (lead_in != 0) queue_.append(lead_in);
}

void MusicPlayer::queue_sound(SampleBuffer&& samples, bool hold) {
    const int handle = slots_.func__sndraw(std::move(samples));
    if (handle == 0) return;  // all slots taken: the sound is dropped
    queue_.append(handle);
    if (!hold) return;
    // Sounds play one after another, so the marker can start only when the tune ahead of it has
    // ended; its start is what releases the game.
    const int marker = slots_.func__sndraw(SampleBuffer(kSamplesPerFrame));
    if (marker == 0) return;  // no marker, no hold
    queue_.hold_until_next_starts();
    queue_.append(marker);
}

// Runs the string on the player's lasting settings. The outcome is kept in `status` and raised
// only after the parser and its buffers are gone. Tunes handed over before an error stay queued.
void MusicPlayer::sub_play(std::string_view macro) {
    if (life_.error_pending()) return;
    sndsetup();
    Queuer queuer(*this);
    PlayStatus status = PlayStatus::ok;
    try {
        status = MacroParser(settings_, queuer, max_tune_frames_).run(macro);
    } catch (const std::bad_alloc&) {
        // A tune that long cannot be held in memory: reported like any other failed statement
        // instead of ending the program.
        status = PlayStatus::out_of_memory;
    }
    if (status == PlayStatus::illegal_function_call)
        life_.error(ErrorNumber::illegal_function_call);
    if (status == PlayStatus::out_of_memory) life_.error(ErrorNumber::out_of_memory);
}

// Plays at the fixed volume 1.0 and ignores the macro settings. With `wait` the hold is on the
// tone itself, so the game resumes when the tone starts, not when it ends.
void MusicPlayer::generatesound(double frequency_hz, double length_s, bool wait) {
    if (life_.error_pending()) return;
    sndsetup();
    const std::size_t frames = soundwave_frames(length_s);
    // A tone that is too long is dropped without an error, unlike a macro string.
    if (frames > max_tune_frames_) return;
    SampleBuffer tone(frames * kSamplesPerFrame);
    const std::size_t kept = soundwave(frequency_hz, length_s, 1.0, tone);
    // `kept` counts bytes and the buffer 16-bit samples: 4,000 bytes leave 2,000 samples.
    tone.resize(kept / sizeof(std::int16_t));
    const int handle = slots_.func__sndraw(std::move(tone));
    if (handle == 0) return;
    if (wait) queue_.hold_until_next_starts();
    queue_.append(handle);
}

}  // namespace newcomer
