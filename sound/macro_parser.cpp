// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/macro_parser.h"

#include <algorithm>

#include "sound/note_timing.h"
#include "sound/tone_generator.h"

namespace newcomer {
namespace {

// The character that completes whatever still waits when the string runs out.
constexpr std::uint8_t kVirtualSpace = ' ';

// Far above every range the language accepts; number_ × 10 + 9 still fits in 64 bits.
constexpr std::int64_t kNumberCeiling = 100'000'000'000'000'000;

// Changes ASCII a to z only; other bytes pass through unchanged.
std::uint8_t upper(std::uint8_t c) {
    return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

// Semitones of C D E F G A B above C.
int semitone_of(std::uint8_t letter) {
    // Indexed by letter minus 'A', so only A to G may be passed; the cases in start() ensure that.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return kSemitones[letter - 'A'];
}

}  // namespace

MacroParser::MacroParser(PlayerSettings& settings, TuneOutput& output, std::size_t max_tune_frames)
    : MacroParser(settings, output, max_tune_frames, TuneBuffer::Mode::render) {}

// The public constructor always renders; run() uses this one to build a second parser that only
// measures.
MacroParser::MacroParser(PlayerSettings& settings, TuneOutput& output, std::size_t max_tune_frames,
                         TuneBuffer::Mode mode)
    : settings_(settings), output_(output), tune_(max_tune_frames, mode) {}

PlayStatus MacroParser::run(std::string_view macro) {
    // A first pass on a copy of the settings measures how long the tune can get, so that its
    // buffer is allocated once: growing a few megabytes note by note costs far more in copies
    // and fresh pages than rendering the samples does.
    class Discard final : public TuneOutput {
        void queue_tune(SampleBuffer&&, bool) override {}
    } discard;
    PlayerSettings trial = settings_;
    MacroParser measure(trial, discard, kMaxSoundFrames, TuneBuffer::Mode::measure);
    // The status is ignored here: the real pass starts from the same settings, so a string that
    // breaks the rules fails there too and is reported then.
    measure.parse(macro);
    tune_.expect_tunes(measure.tune_.measured_tunes());
    return parse(macro);
}

PlayStatus MacroParser::parse(std::string_view macro) {
    // Tempo and length carry over from earlier strings, so the default duration is worked out
    // afresh: tempo 120 and length 4 give 60 / 120 × 4 / 4 = 0.5 s.
    length_s_ = note_length_s(settings_.t, settings_.l);
    for (const char ch : macro) {
        if (ch == ' ') continue;  // spaces are skipped wherever they stand
        if (!take(static_cast<std::uint8_t>(ch))) return status_;
    }
    bool consumed = false;
    // The last command has no following character to complete it, so the virtual space does: the
    // string "C4" is rendered only here. A trailing M takes the space as its letter and fails.
    if (followup_ != Followup::none && !complete(kVirtualSpace, consumed)) return status_;
    // complete() clears the number, so one remains only when digits came while no command was
    // waiting, as in "<4".
    if (number_entered_) return PlayStatus::illegal_function_call;  // digits left over

    // The hold follows the mode in force when the string ends, not the one in force when its notes
    // were rendered.
    if (tune_.playit()) output_.queue_tune(tune_.take(), settings_.mb == 0);
    return PlayStatus::ok;
}

// Returns false so that a caller can record the error and stop parsing in one statement.
bool MacroParser::fail(PlayStatus status) {
    status_ = status;
    return false;
}

bool MacroParser::number_in(std::int64_t lowest, std::int64_t highest) const {
    return number_entered_ && number_ >= lowest && number_ <= highest;
}

// Handles one character. Digits, dots and accidentals are collected for the waiting command; any
// other character first completes that command and then, unless the command used it up, starts a
// new one. After a false return, status_ holds the error.
bool MacroParser::take(std::uint8_t c) {
    c = upper(c);
    if (c >= '0' && c <= '9') {
        // The length must come before the dots: "C4." passes, "C.4" does not.
        if (fullstops_ > 0) return fail(PlayStatus::illegal_function_call);
        if (!number_entered_) number_ = 0;
        number_entered_ = true;
        number_ = std::min(number_ * 10 + (c - '0'), kNumberCeiling);
        return true;
    }
    if (c == '.') {
        // Only notes, N and rests can be dotted; "L4." fails here.
        if (followup_ != Followup::note && followup_ != Followup::note_number &&
            followup_ != Followup::rest)
            return fail(PlayStatus::illegal_function_call);
        ++fullstops_;
        return true;
    }
    if (followup_ == Followup::note && (c == '-' || c == '#' || c == '+')) {
        // A note takes one accidental, before its length: "C#4" passes, "C##" and "C4#" fail.
        if (n_changed_ || number_entered_) return fail(PlayStatus::illegal_function_call);
        n_ += c == '-' ? -1 : 1;
        n_changed_ = true;
        return true;
    }
    bool consumed = false;
    if (followup_ != Followup::none && !complete(c, consumed)) return false;
    // In "CD" the D first renders the C and then starts its own note. A comma or the letter of M
    // was part of the old command and must not start another.
    return consumed || start(c);
}

// Carries out the waiting command with what was collected for it, then clears the number, dots and
// accidental so that they cannot leak into the next one. `c` is the character that ended the
// argument; `consumed` becomes true when it belonged to the command, as a comma after a note, N or
// rest does.
bool MacroParser::complete(std::uint8_t c, bool& consumed) {
    const bool chord = c == ',';
    bool ok = true;
    switch (followup_) {
        case Followup::none:
            return true;
        case Followup::note:
            // Zero is accepted and means the default length, so "C0" sounds like a plain "C".
            if (number_entered_ && number_ > 64) return fail(PlayStatus::illegal_function_call);
            ok = render_note(number_entered_ && number_ != 0
                                 ? note_length_s(settings_.t, static_cast<double>(number_))
                                 : length_s_,
                             chord);
            consumed = chord;
            break;
        case Followup::note_number:
            if (!number_in(0, 84)) return fail(PlayStatus::illegal_function_call);
            // N counts semitones from C of octave 0, while n_ counts from A of octave 2, which
            // lies 33 higher: N33 gives 0 and N0 gives -33.
            n_ = static_cast<int>(number_) - 33;
            ok = render_note(length_s_, chord);
            consumed = chord;
            break;
        case Followup::rest:
            // P alone rests for the default length, but P0, unlike C0, is an error.
            if (number_entered_ && !number_in(1, 64))
                return fail(PlayStatus::illegal_function_call);
            ok = render_rest(number_entered_
                                 ? note_length_s(settings_.t, static_cast<double>(number_))
                                 : length_s_,
                             chord);
            consumed = chord;
            break;
        case Followup::octave:
            if (!number_in(0, 6)) return fail(PlayStatus::illegal_function_call);
            settings_.o = static_cast<int>(number_);
            break;
        case Followup::length:
            if (!number_in(1, 64)) return fail(PlayStatus::illegal_function_call);
            settings_.l = static_cast<double>(number_);
            // length_s_ is derived from tempo and length, so a change of either must recompute it,
            // as T does below. L8 at tempo 120 gives 0.25 s.
            length_s_ = note_length_s(settings_.t, settings_.l);
            break;
        case Followup::tempo:
            if (!number_in(32, 255)) return fail(PlayStatus::illegal_function_call);
            settings_.t = static_cast<double>(number_);
            length_s_ = note_length_s(settings_.t, settings_.l);
            break;
        case Followup::volume:
            if (!number_in(0, 100)) return fail(PlayStatus::illegal_function_call);
            settings_.v = static_cast<double>(number_);
            break;
        case Followup::mode:
            // M takes the next character as its letter; a number typed before it is an error.
            if (number_entered_) return fail(PlayStatus::illegal_function_call);
            ok = set_mode(c);
            consumed = true;
            break;
    }
    followup_ = Followup::none;
    number_ = 0;
    number_entered_ = false;
    fullstops_ = 0;
    n_changed_ = false;
    return ok;
}

// Begins a command from an upper-case character. Letters only set followup_ and wait for their
// argument; "<" and ">" take none and act at once, stopping at octaves 0 and 6.
bool MacroParser::start(std::uint8_t c) {
    switch (c) {
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
            followup_ = Followup::note;
            // For A in octave 4 this is 9 + 12 × 4 - 33 = 24, two octaves above the A that n_
            // counts from.
            n_ = semitone_of(c) + 12 * settings_.o - 33;
            return true;
        case 'N':
            followup_ = Followup::note_number;
            return true;
        case 'O':
            followup_ = Followup::octave;
            return true;
        case 'L':
            followup_ = Followup::length;
            return true;
        case 'T':
            followup_ = Followup::tempo;
            return true;
        case 'P':
            followup_ = Followup::rest;
            return true;
        case 'V':
            followup_ = Followup::volume;
            return true;
        case 'M':
            followup_ = Followup::mode;
            return true;
        case '<':
            settings_.o = std::max(settings_.o - 1, 0);
            return true;
        case '>':
            settings_.o = std::min(settings_.o + 1, 6);
            return true;
        default:
            // Also "," where no note, N or rest waits, and the "=" variable reference, which
            // this program does not support.
            return fail(PlayStatus::illegal_function_call);
    }
}

// N, L and S change the articulation of the notes that follow. F also affects notes already
// rendered but not yet handed over, because the hold is decided only at the handover.
bool MacroParser::set_mode(std::uint8_t letter) {
    switch (upper(letter)) {
        case 'N':
            settings_.pause = 0.125;
            return true;
        case 'L':
            settings_.pause = 0;
            return true;
        case 'S':
            settings_.pause = 0.25;
            return true;
        case 'F':
            settings_.mb = 0;
            return true;
        case 'B':
            // A repeated MB does not cut the tune again; only an MF in between makes the next MB
            // do so.
            if (settings_.mb == 0) {
                settings_.mb = 1;
                // What was rendered so far plays in the foreground; the rest of the string
                // becomes a tune of its own that plays in the background.
                if (tune_.playit()) output_.queue_tune(tune_.take(), true);
            }
            return true;
        default:
            return fail(PlayStatus::illegal_function_call);
    }
}

// Divides the dotted duration between sound and silence, so that together they last d. With pause
// 0.125, a 0.5 s note sounds for 0.4375 s and is silent for 0.0625 s; legato adds no silence.
bool MacroParser::render_note(double length_s, bool chord) {
    const double d = dotted_s(length_s, fullstops_);
    const std::size_t silence_bytes = settings_.pause > 0 ? wavesize(settings_.pause * d) : 0;
    if (!tune_.place_note(note_frequency_hz(n_), (1 - settings_.pause) * d, settings_.v / 100,
                          silence_bytes, chord))
        return fail(PlayStatus::out_of_memory);
    return true;
}

// A rest is silent for its whole dotted length; the articulation setting has no effect on it.
bool MacroParser::render_rest(double length_s, bool chord) {
    if (!tune_.place_rest(wavesize(dotted_s(length_s, fullstops_)), chord))
        return fail(PlayStatus::out_of_memory);
    return true;
}

}  // namespace newcomer
