// SPDX-License-Identifier: GPL-2.0-or-later
// The launcher on Linux: the terminal's front end, speech through speech-dispatcher.
#include "frontends/launcher/launcher_system.h"

#include "frontends/speech/spoken_narration.h"
#include "frontends/terminal/terminal_front_end.h"

namespace newcomer::launcher_system {

Program::FrontEndChoice terminal_front_end() {
    return {[](EventSide rt) { return std::make_unique<TerminalFrontEnd>(rt); },
            TerminalFrontEnd::kEmptyKeyPoll};
}

std::unique_ptr<NarrationSink> start_speech() {
    return std::make_unique<SpokenNarration>();
}

}  // namespace newcomer::launcher_system
