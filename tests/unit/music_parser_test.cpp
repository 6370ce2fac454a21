// SPDX-License-Identifier: GPL-2.0-or-later
// The music macro language without an audio device: what each string renders to, which strings
// are refused, and what the settings hold afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/macro_parser.h"
#include "sound/tone_generator.h"
#include "tests/support/theme_tune.h"

namespace newcomer {
namespace {

struct Tune {
    SampleBuffer samples;
    bool hold = false;
};

class RecordingOutput final : public TuneOutput {
  public:
    void queue_tune(SampleBuffer&& samples, bool hold) override {
        tunes.push_back({std::move(samples), hold});
    }
    std::vector<Tune> tunes;
};

struct Played {
    PlayStatus status = PlayStatus::ok;
    std::vector<Tune> tunes;
    PlayerSettings settings;
};

Played play(std::string_view macro, PlayerSettings settings = {},
            std::size_t max_frames = kMaxSoundFrames) {
    RecordingOutput output;
    const PlayStatus status = MacroParser(settings, output, max_frames).run(macro);
    return {status, std::move(output.tunes), settings};
}

std::size_t frames_of(const SampleBuffer& samples) {
    return samples.size() / kSamplesPerFrame;
}

// The one tune a string renders to; fails the test when there is not exactly one.
SampleBuffer only_tune(std::string_view macro, PlayerSettings settings = {}) {
    Played played = play(macro, settings);
    EXPECT_EQ(played.status, PlayStatus::ok) << macro;
    EXPECT_EQ(played.tunes.size(), 1u) << macro;
    return played.tunes.empty() ? SampleBuffer{} : std::move(played.tunes.front().samples);
}

// Frame indices where the left channel turns from <= 0 to > 0.
std::vector<std::size_t> upward_crossings(const SampleBuffer& samples) {
    std::vector<std::size_t> at;
    for (std::size_t i = 1; i < frames_of(samples); ++i)
        if (samples[2 * i] > 0 && samples[2 * i - 2] <= 0) at.push_back(i);
    return at;
}

TEST(MusicDurations, FramesOfSilentNotesAndRests) {
    // A silent tone is never trimmed, so a note played with V0 lasts exactly its duration.
    const struct {
        const char* macro;
        std::size_t frames;
    } cases[] = {
        {"v0ml c4", 11025},       // a quarter at tempo 120 is 0.5 s
        {"v0ml l4c", 11025},      // ... and so is a note after L4
        {"v0ml c", 11025},        // no length: the default
        {"v0ml c0", 11025},       // length 0: the default
        {"v0ml l8c0", 5512},      //
        {"v0ml c.", 16537},       // one dot: 1.5 times
        {"v0ml c..", 19293},      // two dots: 1.75 times
        {"v0ml c8.", 8268},       //
        {"v0ml c 1 6", 2756},     // spaces between the digits
        {"v0ml8c", 5512},         // digits typed before a note are its length
        {"v0ml n36", 11025},      // N plays with the default length
        {"v0ml n36.", 16537},     //
        {"v0ml t60 c", 22050},    //
        {"v0ml t255l64c", 324},   // the shortest note
        {"v0ml t32l1c", 165375},  // the longest note without dots
        {"V0ML C4", 11025},       // upper case
        {"p4", 11025},            // rests
        {"p", 11025},             //
        {"l2p", 22050},           //
        {"p4.", 16537},           //
        {"mn p4", 11025},         // articulation does not shorten rests
        {"v0 c", 9646 + 1378},    // normal: 7/8 tone, 1/8 silence
        {"v0ms c", 8268 + 2756},  // staccato: 3/4 tone, 1/4 silence
        {"v0ml c4 p8", 11025 + 5512},
    };
    for (const auto& c : cases) {
        const SampleBuffer tune = only_tune(c.macro);
        EXPECT_EQ(frames_of(tune), c.frames) << c.macro;
    }
}

TEST(MusicDurations, WorkedExampleOfTheTheme) {
    // The theme's first notes: e and d of 2753 and 2747 frames, a dotted eighth c of 8113,
    // d again, and an eighth c of 5409.
    const struct {
        const char* macro;
        std::size_t frames;
    } prefixes[] = {
        {"o1l16e", 2753},
        {"o1l16ed", 2753 + 2747},
        {"o1l16edl8c.", 2753 + 2747 + 8113},
        {"o1l16edl8c.l16d", 2753 + 2747 + 8113 + 2747},
        {"o1l16edl8c.l16dl8c", 2753 + 2747 + 8113 + 2747 + 5409},
    };
    for (const auto& p : prefixes)
        EXPECT_EQ(frames_of(only_tune(p.macro)), p.frames) << p.macro;

    // The e: 2409 frames of tone, then 344 of silence.
    const SampleBuffer e = only_tune("o1l16e");
    EXPECT_TRUE(std::all_of(e.begin() + 2 * 2409, e.end(), [](std::int16_t s) { return s == 0; }));
}

TEST(MusicDurations, TheWholeTheme) {
    Played played = play(testing::kThemeTune);
    ASSERT_EQ(played.status, PlayStatus::ok);
    ASSERT_EQ(played.tunes.size(), 1u);
    EXPECT_TRUE(played.tunes[0].hold);  // played in the foreground
    const SampleBuffer& theme = played.tunes[0].samples;
    EXPECT_EQ(frames_of(theme), testing::kThemeFrames);
    // Volume 50: the peak is 16383, and both channels carry the same samples.
    EXPECT_EQ(*std::max_element(theme.begin(), theme.end()), 16383);
    for (std::size_t i = 0; i < theme.size(); i += 2)
        ASSERT_EQ(theme[i], theme[i + 1]) << i;
    // The buffer was set aside once, from the measured bound, and not grown note by note.
    EXPECT_LE(theme.capacity(), theme.size() + theme.size() / 100);
    // The theme leaves the octave at 1 and the default length at 2.
    EXPECT_EQ(played.settings.o, 1);
    EXPECT_EQ(played.settings.l, 2);
}

TEST(MusicPitch, SameSemitoneSameSamples) {
    const std::vector<std::vector<const char*>> groups = {
        {"o3c#", "o3c+", "o3d-", "n37", "O3C#"},
        {"o2b#", "o3c", "n36"},
        {"o4c-", "o3b"},
        {"o0c", "n0"},
        {"o6b#", "n84"},
        {"c # 8", "c#8"},
        {"c#.", "c+."},
    };
    for (const auto& group : groups) {
        const SampleBuffer first = only_tune(group[0]);
        for (const char* other : group)
            EXPECT_EQ(only_tune(other), first) << other;
    }
}

TEST(MusicPitch, FrequenciesOfTheNotes) {
    const struct {
        const char* note;
        double freq_hz;
    } cases[] = {
        {"o2a", 440.0},  {"o2c", 261.63},  {"o0c", 65.41},   {"n0", 65.41},
        {"o4a", 1760.0}, {"o6b", 7902.13}, {"n84", 8372.02}, {"o3f#", 739.99},
    };
    for (const auto& c : cases) {
        // A whole note at tempo 60 without articulation: 4 s of tone.
        const SampleBuffer tone = only_tune(std::string("t60 l1 ml ") + c.note);
        const std::vector<std::size_t> rises = upward_crossings(tone);
        ASSERT_GE(rises.size(), 100u) << c.note;
        const double measured_hz = static_cast<double>(rises.size() - 1) * kFrameRate_hz /
                                   static_cast<double>(rises.back() - rises.front());
        EXPECT_NEAR(measured_hz, c.freq_hz, c.freq_hz * 0.002) << c.note;
    }
}

TEST(MusicOctaves, StepsStopAtTheEnds) {
    const struct {
        const char* macro;
        int octave;
    } cases[] = {
        {"o6>", 6},      {"o0<", 0}, {"o3>>", 5}, {"o5<<<", 2}, {"o6>>>>", 6},
        {"<<<<<<<<", 0}, {"", 4},    {"o0", 0},   {"o6", 6},
    };
    for (const auto& c : cases) {
        const Played played = play(c.macro);
        EXPECT_EQ(played.status, PlayStatus::ok) << c.macro;
        EXPECT_EQ(played.settings.o, c.octave) << c.macro;
    }
    // ">" then a note is the note an octave up.
    EXPECT_EQ(only_tune("o2>c"), only_tune("o3c"));
}

TEST(MusicSettings, KeptFromCallToCall) {
    PlayerSettings settings;
    RecordingOutput output;
    ASSERT_EQ(MacroParser(settings, output).run("t200 l8 o2 v30 ms mb"), PlayStatus::ok);
    EXPECT_EQ(settings.t, 200);
    EXPECT_EQ(settings.l, 8);
    EXPECT_EQ(settings.o, 2);
    EXPECT_EQ(settings.v, 30);
    EXPECT_EQ(settings.pause, 0.25);
    EXPECT_EQ(settings.mb, 1);
    EXPECT_TRUE(output.tunes.empty());  // nothing rendered, nothing queued

    // The next string starts from them: an eighth at tempo 200, in the background.
    ASSERT_EQ(MacroParser(settings, output).run("v0 p"), PlayStatus::ok);
    ASSERT_EQ(output.tunes.size(), 1u);
    EXPECT_EQ(frames_of(output.tunes[0].samples), 3307u);  // 60 / 200 * 4 / 8 = 0.15 s
    EXPECT_FALSE(output.tunes[0].hold);

    const struct {
        const char* macro;
        double pause;
    } articulations[] = {{"mn", 0.125}, {"ml", 0}, {"ms", 0.25}, {"Ml", 0}, {"m s", 0.25}};
    for (const auto& a : articulations)
        EXPECT_EQ(play(a.macro).settings.pause, a.pause) << a.macro;
}

TEST(MusicErrors, RefusedStringsQueueNothing) {
    const char* refused[] = {
        "x",     "c x",   "h",      "=",
        "!",     "\x80",  "\xff",   "c\n",
        "o",     "l",     "t",      "v",
        "n",     "c o",  // missing numbers
        "o7",    "l0",    "l65",    "t31",
        "t256",  "v101",  "n85",  // ranges
        "c65",   "p0",    "p65",    "c999999999999999999999999999999",
        ".",     "l4.",   "o4.",    "<.",
        "c.4",   "n36.5", "p.8",  // dots
        "c##",   "c#-",   "c-+",    "c4#",
        "c 4 -", "n36#",  "p#",  // accidentals
        "m",     "mx",    "m5n",    "5mn",
        "m.",    "m#",    "cm",              // M
        "4",     "c<4",   "l4 8 o", "o4 5",  // pending digits or commands
        ",",     "c,,e",  "o4,c",   "mn,c",
        "<,",
    };
    for (const char* macro : refused) {
        const Played played = play(macro);
        EXPECT_EQ(played.status, PlayStatus::illegal_function_call) << macro;
        EXPECT_TRUE(played.tunes.empty()) << macro;
    }
}

TEST(MusicErrors, SettingsBeforeTheErrorStay) {
    const Played tempo = play("t200 o7");
    EXPECT_EQ(tempo.status, PlayStatus::illegal_function_call);
    EXPECT_EQ(tempo.settings.t, 200);
    EXPECT_EQ(tempo.settings.o, 4);  // the refused octave was never stored

    const Played several = play("v20 l8 ms c d x");
    EXPECT_EQ(several.status, PlayStatus::illegal_function_call);
    EXPECT_EQ(several.settings.v, 20);
    EXPECT_EQ(several.settings.l, 8);
    EXPECT_EQ(several.settings.pause, 0.25);
    EXPECT_TRUE(several.tunes.empty());  // c and d were rendered but not queued

    // What MB handed over before the error stays handed over; the rest is dropped.
    const Played split = play("c mb d x");
    EXPECT_EQ(split.status, PlayStatus::illegal_function_call);
    ASSERT_EQ(split.tunes.size(), 1u);
    EXPECT_EQ(split.tunes[0].samples, only_tune("c"));
    EXPECT_TRUE(split.tunes[0].hold);
    EXPECT_EQ(split.settings.mb, 1);
}

TEST(MusicErrors, WhichSingleCharactersAreWholeStrings) {
    // Notes, the rest, the octave steps and the space stand alone; every other byte is refused.
    const std::string accepted = "ABCDEFGabcdefgPp<> ";
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const Played played = play(std::string_view(&c, 1));
        const bool expected_ok = accepted.find(c) != std::string::npos;
        EXPECT_EQ(played.status == PlayStatus::ok, expected_ok) << "byte " << byte;
    }
}

TEST(MusicErrors, NumbersOfAnyLengthAreSafe) {
    EXPECT_EQ(play("o000000000000000000000000000000002").settings.o, 2);
    EXPECT_EQ(play("t00000000000000000000000000000000000000000060").settings.t, 60);
    EXPECT_EQ(play(std::string("c") + std::string(1000, '9')).status,
              PlayStatus::illegal_function_call);
    EXPECT_EQ(play(std::string("v") + std::string(1000, '1')).status,
              PlayStatus::illegal_function_call);
}

TEST(MusicErrors, TooLongForOneSound) {
    // A tune is limited by how long one sound may be; past that nothing is queued.
    EXPECT_EQ(play("t32l1c", {}, 100000).status, PlayStatus::out_of_memory);
    EXPECT_EQ(play("t32l1p", {}, 100000).status, PlayStatus::out_of_memory);
    const Played growing = play("l4 c c c c c c c c", {}, 5 * 11025);
    EXPECT_EQ(growing.status, PlayStatus::out_of_memory);
    EXPECT_TRUE(growing.tunes.empty());
    EXPECT_EQ(play("v0ml l4c", {}, 11025).status, PlayStatus::ok);  // exactly at the limit
}

TEST(MusicChords, MembersSoundTogetherAndAreClamped) {
    const SampleBuffer chord = only_tune("v100 c,e,g");
    // Each member is added to what is there and the sum clamped, one member after another.
    SampleBuffer expected;
    int clamped_high = 0;
    int clamped_low = 0;
    for (const char* member : {"v100 c", "v100 e", "v100 g"}) {
        const SampleBuffer piece = only_tune(member);
        if (piece.size() > expected.size()) expected.resize(piece.size());
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const int sum = expected[i] + piece[i];
            clamped_high += sum > 32767;
            clamped_low += sum < -32767;
            expected[i] = static_cast<std::int16_t>(std::clamp(sum, -32767, 32767));
        }
    }
    EXPECT_EQ(chord, expected);
    EXPECT_GT(clamped_high, 0);
    EXPECT_GT(clamped_low, 0);
    EXPECT_EQ(std::count(chord.begin(), chord.end(), std::int16_t{-32768}), 0);
}

TEST(MusicChords, TheNextPieceStartsAfterTheLastMember) {
    const struct {
        const char* macro;
        const char* first;   // rendered alone, at frame 0
        const char* second;  // mixed in at frame 0
        const char* after;   // starts where `second` ends
    } cases[] = {
        {"c2,e8 g", "c2", "e8", "g"},
        {"e8,c2 g", "e8", "c2", "g"},
        {"p4,c8 d", "p4", "c8", "d"},
        {"n36.,n40 n43", "n36.", "n40", "n43"},
    };
    for (const auto& k : cases) {
        const SampleBuffer chord = only_tune(k.macro);
        const SampleBuffer first = only_tune(k.first);
        const SampleBuffer second = only_tune(k.second);
        const SampleBuffer after = only_tune(k.after);
        SampleBuffer expected(std::max(first.size(), second.size() + after.size()));
        auto add = [&](const SampleBuffer& piece, std::size_t at) {
            for (std::size_t i = 0; i < piece.size(); ++i)
                expected[at + i] = static_cast<std::int16_t>(
                    std::clamp(expected[at + i] + piece[i], -32767, 32767));
        };
        add(first, 0);
        add(second, 0);
        add(after, second.size());
        EXPECT_EQ(chord, expected) << k.macro;
    }
    // A "," at the end of the string leaves a complete chord.
    EXPECT_EQ(only_tune("c,"), only_tune("c"));
}

TEST(MusicArticulation, SilenceAfterTheTone) {
    // Staccato: of a 0.5 s note, 0.375 s of tone (8268 frames before trimming) and 0.125 s of
    // silence (2756 frames). Legato: all tone.
    const struct {
        const char* macro;
        std::size_t untrimmed_tone;
        std::size_t silence;
    } cases[] = {
        {"ms c4", 8268, 2756},
        {"mn c4", 9646, 1378},
        {"ml c4", 11025, 0},
    };
    // The c of octave 4 (semitone 15) rises through zero every 21 frames or so.
    const double period_frames = kFrameRate_hz / note_frequency_hz(15);
    for (const auto& c : cases) {
        const SampleBuffer note = only_tune(c.macro);
        ASSERT_GE(frames_of(note), c.silence) << c.macro;
        const std::size_t tone = frames_of(note) - c.silence;
        EXPECT_LE(tone, c.untrimmed_tone) << c.macro;
        EXPECT_GT(static_cast<double>(tone), static_cast<double>(c.untrimmed_tone) - period_frames)
            << c.macro;
        EXPECT_TRUE(std::all_of(note.begin() + static_cast<std::ptrdiff_t>(2 * tone), note.end(),
                                [](std::int16_t s) { return s == 0; }))
            << c.macro;
        // Still sounding within the last period of the tone.
        const auto last_period = note.begin() + static_cast<std::ptrdiff_t>(2 * (tone - 22));
        EXPECT_GT(
            *std::max_element(last_period, note.begin() + static_cast<std::ptrdiff_t>(2 * tone)),
            8000)
            << c.macro;
    }
}

TEST(MusicModes, BackgroundSplitsTheString) {
    const struct {
        const char* macro;
        std::vector<std::pair<const char*, bool>> tunes;  // rendered alone, held
    } cases[] = {
        {"c", {{"c", true}}},
        {"mb c", {{"c", false}}},
        {"c mb d", {{"c", true}, {"d", false}}},
        {"c d mb e mb f", {{"c d", true}, {"e f", false}}},  // a second MB does nothing
        {"c mb d mf e", {{"c", true}, {"d e", true}}},       // MF only sets foreground
        {"c mb d mf e mb f", {{"c", true}, {"d e", true}, {"f", false}}},
        {"mb", {}},
        {"c, mb e", {{"c", true}, {"e", false}}},
    };
    for (const auto& k : cases) {
        const Played played = play(k.macro);
        ASSERT_EQ(played.status, PlayStatus::ok) << k.macro;
        ASSERT_EQ(played.tunes.size(), k.tunes.size()) << k.macro;
        for (std::size_t i = 0; i < k.tunes.size(); ++i) {
            EXPECT_EQ(played.tunes[i].samples, only_tune(k.tunes[i].first)) << k.macro << " " << i;
            EXPECT_EQ(played.tunes[i].hold, k.tunes[i].second) << k.macro << " " << i;
        }
    }
}

TEST(MusicModes, NothingRenderedNothingQueued) {
    for (const char* macro : {"", "    ", "o3 l8 t90 v10 mn", "<>"}) {
        const Played played = play(macro);
        EXPECT_EQ(played.status, PlayStatus::ok) << macro;
        EXPECT_TRUE(played.tunes.empty()) << macro;
    }
}

}  // namespace
}  // namespace newcomer
