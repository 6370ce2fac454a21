// SPDX-License-Identifier: GPL-2.0-or-later
// libFuzzer target: the music macro parser and renderer over arbitrary bytes, without an audio
// device. Each input is played twice, the second time with the settings the first left, and
// the results are checked against what must hold for any string.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "sound/macro_parser.h"

namespace {

using namespace newcomer;

// Keeps every input to a few megabytes of samples and a few milliseconds of rendering.
constexpr std::size_t kMaxInputBytes = 1024;
constexpr std::size_t kMaxTuneFrames = std::size_t{1} << 18;

struct Tune {
    SampleBuffer samples;
    bool hold;
};

class Collect final : public TuneOutput {
  public:
    void queue_tune(SampleBuffer&& samples, bool hold) override {
        tunes.push_back({std::move(samples), hold});
    }
    std::vector<Tune> tunes;
};

void require(bool condition) {
    if (!condition) std::abort();
}

void check(const PlayerSettings& s, PlayStatus status, const std::vector<Tune>& tunes) {
    require(s.t >= 32 && s.t <= 255);
    require(s.l >= 1 && s.l <= 64);
    require(s.o >= 0 && s.o <= 6);
    require(s.v >= 0 && s.v <= 100);
    require(s.pause == 0 || s.pause == 0.125 || s.pause == 0.25);
    require(s.mb == 0 || s.mb == 1);
    for (std::size_t i = 0; i < tunes.size(); ++i) {
        const SampleBuffer& samples = tunes[i].samples;
        require(!samples.empty() && samples.size() % kSamplesPerFrame == 0);
        require(samples.size() / kSamplesPerFrame <= kMaxTuneFrames);
        for (std::size_t k = 0; k < samples.size(); k += 2) {
            require(samples[k] == samples[k + 1]);  // both channels alike
            require(samples[k] != -32768);          // tones and chords stay within +-32767
        }
        // Only MB hands a tune over before the end of the string, and always to be waited for;
        // a refused string hands over nothing else.
        const bool last = i + 1 == tunes.size();
        if (status != PlayStatus::ok || !last) require(tunes[i].hold);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return 0;
    const std::string_view macro(reinterpret_cast<const char*>(data), size);
    PlayerSettings settings;
    for (int pass = 0; pass < 2; ++pass) {
        Collect output;
        const PlayStatus status = MacroParser(settings, output, kMaxTuneFrames).run(macro);
        check(settings, status, output.tunes);
    }
    return 0;
}
