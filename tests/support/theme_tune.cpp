// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/theme_tune.h"

#include "sound/macro_parser.h"

namespace newcomer::testing {

// Renders the theme with default settings into a local sink and returns the samples as raw bytes
// in memory order.
std::string rendered_theme() {
    struct Sink final : TuneOutput {
        void queue_tune(SampleBuffer&& samples, bool) override {
            // Each queued buffer replaces the one before; the size is converted from samples to
            // bytes.
            bytes.assign(reinterpret_cast<const char*>(samples.data()),
                         samples.size() * sizeof(samples[0]));
        }
        std::string bytes;
    } sink;
    PlayerSettings settings;
    MacroParser(settings, sink).run(kThemeTune);
    return sink.bytes;
}

}  // namespace newcomer::testing
