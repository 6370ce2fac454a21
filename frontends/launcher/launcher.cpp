// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/launcher/launcher.h"

#include <memory>
#include <variant>

#include "frontends/common/program.h"
#include "frontends/desktop/desktop_front_end.h"
#include "frontends/launcher/launcher_system.h"
#include "frontends/launcher/program_start.h"
#include "services/core/platform.h"

namespace newcomer {

int launch(int argc, char** argv, const ChooseWindowFrontEnd& window) {
    const auto read = read_program_start(argc, argv);
    if (const auto* end = std::get_if<EndAtOnce>(&read)) return end->status;
    const ProgramStart& start = std::get<ProgramStart>(read);

    // Relative file names (the game's text files) are looked up beside the executable.
    platform::change_folder(platform::folder_of(platform::executable_path()));

    // The front end, picked once: the terminal where the display check chose it, else the
    // window. With --speak (or speech=yes in the settings file) the narration is spoken, in the
    // window and in the terminal alike.
    const Program::FrontEndChoice desktop{
        [&start](EventSide rt) { return std::make_unique<DesktopFrontEnd>(rt, start.window); }};
    const Program::FrontEndChoice front_end = start.terminal ? launcher_system::terminal_front_end()
                                              : window       ? window(start.window)
                                                             : desktop;
    Program::MakeSpeech speech;
    if (start.speech) speech = launcher_system::start_speech;
    Program program(front_end, start.arguments, speech);
    return program.run();
}

}  // namespace newcomer
