// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop program on Windows: there is always a desktop to draw on, the game has no terminal
// front end, the settings live in %APPDATA%\newcomer, and what the player asked for reaches the
// console the program was started from, or a message box.
#include "frontends/desktop/desktop_system.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "services/core/exit_statuses.h"
#include "services/core/windows_text.h"

namespace newcomer::desktop_system {
namespace {

// The roaming application-data folder: %APPDATA% where it names a whole path, else the one the
// shell knows; empty when neither does.
std::filesystem::path application_data() {
    const wchar_t* variable = _wgetenv(L"APPDATA");
    if (variable != nullptr) {
        const std::filesystem::path folder(variable);
        if (folder.is_absolute()) return folder;
    }
    wchar_t* known = nullptr;
    std::filesystem::path folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = known;
    CoTaskMemFree(known);
    return folder;
}

// Whether a standard handle leads somewhere: a console, a file or a pipe. A program started by
// a double click has none.
bool leads_somewhere(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

Display look_for_display(bool terminal_asked) {
    if (terminal_asked) {
        tell_player(
            "newcomer: --terminal: the Windows program plays in its window only (the terminal "
            "is Linux's)\n",
            true);
        return {false, "", exit_status::kBadCommandLine};
    }
    return {};
}

std::variant<std::filesystem::path, std::string> user_settings_file() {
    const std::filesystem::path folder = application_data();
    if (folder.empty()) return std::string("the folder of application data (APPDATA) is not known");
    return folder / "newcomer" / "settings.conf";
}

HelpLines help_lines() {
    return {
        "  --speak              speak the screen (not in the Windows program yet: it\n"
        "                       says so, and the game plays on)\n"
        "  --no-speak           do not speak (the default)\n",
        "",
        "  Pause                pause the game; the next key goes on\n"
        "  Ctrl+Pause           close the program at once (Ctrl+Scroll Lock as well)\n",
        "",
        "The window's size, the aspect and full screen are remembered when the program\n"
        "ends, in %APPDATA%\\newcomer\\settings.conf; options override them. Other\n"
        "arguments are passed on to the game, which ignores them.\n",
    };
}

void tell_player(std::string_view text, bool to_error) {
    const HANDLE handle = GetStdHandle(to_error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    const std::wstring wide = platform::wide_of(text);
    DWORD mode = 0;
    if (leads_somewhere(handle) && GetConsoleMode(handle, &mode)) {
        // A console shows every character written as such, whatever its code page.
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    } else if (leads_somewhere(handle)) {
        std::FILE* stream = to_error ? stderr : stdout;
        std::fwrite(text.data(), 1, text.size(), stream);
        std::fflush(stream);
    } else {
        // Started with no console (from Explorer, a shortcut): the text in a box of its own.
        MessageBoxW(nullptr, wide.c_str(), L"NEWCOMER",
                    MB_OK | (to_error ? MB_ICONWARNING : MB_ICONINFORMATION) | MB_SETFOREGROUND);
    }
}

}  // namespace newcomer::desktop_system
