// SPDX-License-Identifier: GPL-2.0-or-later
// The Windows program's entry point: the launcher (launcher.h) with the Windows front end for
// the window (windows_front_end.h). It takes the place of SDL's own (SDLmain), which would send
// standard output and error into files beside the program, where a program installed in Program
// Files may not write: the program writes nothing there. What it prints reaches the console it
// was started from, if any.

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <io.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontends/launcher/launcher.h"
#include "frontends/windows/windows_front_end.h"
#include "services/core/windows_text.h"

namespace {

bool leads_somewhere(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A program of the window subsystem starts without standard streams unless its caller gave it
// some (a redirection into a file or a pipe). Started from a console (cmd.exe, PowerShell), it
// writes into that console; started by a double click, it has none, and the help and the
// refusals are shown in a message box instead (desktop_system_windows.cpp).
void attach_to_the_parent_console() {
    const bool has_output = leads_somewhere(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool has_errors = leads_somewhere(GetStdHandle(STD_ERROR_HANDLE));
    if (has_output && has_errors) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    const struct {
        bool has;
        std::FILE* stream;
        DWORD which;
    } streams[] = {{has_output, stdout, STD_OUTPUT_HANDLE}, {has_errors, stderr, STD_ERROR_HANDLE}};
    for (const auto& s : streams) {
        if (s.has || std::freopen("CONOUT$", "w", s.stream) == nullptr) continue;
        std::setvbuf(s.stream, nullptr, _IONBF, 0);
        SetStdHandle(s.which, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(s.stream))));
    }
}

// The command line as UTF-8 arguments, the program's name first.
std::vector<std::string> utf8_arguments() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 0; wide != nullptr && i < count; ++i)
        arguments.push_back(newcomer::platform::utf8_of(wide[i]));
    LocalFree(wide);
    if (arguments.empty()) arguments.emplace_back("newcomer");
    return arguments;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    attach_to_the_parent_console();
    std::vector<std::string> arguments = utf8_arguments();
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    return newcomer::launch(static_cast<int>(arguments.size()), argv.data(),
                            newcomer::WindowsFrontEnd::choice);
}
