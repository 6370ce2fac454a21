// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The music macro language: a string of notes, lengths, octaves, tempo and articulation read
// character by character and rendered into a tune.
//
// A command is carried out only when the character after its argument arrives, so "C4" plays
// only once the next command (or the end of the string) shows that the length is complete.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sound/audio_format.h"
#include "sound/player_settings.h"
#include "sound/tune_buffer.h"

namespace newcomer {

// Where finished tunes go. `hold` asks that the game be held until the tune has played.
class TuneOutput {
  public:
    virtual void queue_tune(SampleBuffer&& samples, bool hold) = 0;

  protected:
    ~TuneOutput() = default;
};

enum class PlayStatus {
    ok,
    illegal_function_call,  // error 5: the string breaks the language's rules
    out_of_memory,          // error 7: the tune would be too long for one sound
};

// The parse state of one macro string. Make one per string; settings persist outside.
class MacroParser {
  public:
    MacroParser(PlayerSettings& settings, TuneOutput& output,
                std::size_t max_tune_frames = kMaxSoundFrames);

    // Parses and renders `macro`, handing finished tunes to the output. Stops at the first
    // error: nothing of the unfinished tune is handed over, settings changed before it stay.
    PlayStatus run(std::string_view macro);

  private:
    MacroParser(PlayerSettings& settings, TuneOutput& output, std::size_t max_tune_frames,
                TuneBuffer::Mode mode);
    PlayStatus parse(std::string_view macro);

    // The command that still awaits its argument.
    enum class Followup { none, note, length, octave, note_number, mode, tempo, rest, volume };

    bool take(std::uint8_t c);
    bool complete(std::uint8_t c, bool& consumed);
    bool start(std::uint8_t c);
    bool render_note(double length_s, bool chord);
    bool render_rest(double length_s, bool chord);
    bool set_mode(std::uint8_t letter);
    // Checks the typed number against a command's range; false (error 5) when none was typed
    // or it lies outside.
    bool number_in(std::int64_t lowest, std::int64_t highest) const;
    bool fail(PlayStatus status);

    PlayerSettings& settings_;
    TuneOutput& output_;
    TuneBuffer tune_;
    PlayStatus status_ = PlayStatus::ok;

    Followup followup_ = Followup::none;
    std::int64_t number_ = 0;  // saturates far above every range, so it cannot overflow
    bool number_entered_ = false;
    std::uint64_t fullstops_ = 0;
    int n_ = 0;  // semitones from A of octave 2
    bool n_changed_ = false;
    double length_s_ = 0;  // the default note duration
};

}  // namespace newcomer
