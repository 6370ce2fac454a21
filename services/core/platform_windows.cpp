// SPDX-License-Identifier: GPL-2.0-or-later
// The platform layer on Windows: the wide-character calls, their text converted from and to
// UTF-8.
#include "services/core/platform.h"

#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "services/core/windows_text.h"

namespace newcomer::platform {

std::string executable_path() {
    // The same 65,536 bytes the program has always kept for it, as wide characters: a long
    // path ("\\?\" and beyond MAX_PATH) fits too.
    std::vector<wchar_t> buffer(32768);
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A path cut short fills the buffer: it would name another folder.
    if (length == 0 || length >= buffer.size()) return {};
    return utf8_of(std::wstring_view(buffer.data(), length));
}

bool change_folder(const std::string& folder) {
    return !folder.empty() && SetCurrentDirectoryW(wide_of(folder).c_str()) != 0;
}

void set_environment(const char* name, const char* value, bool replace) {
    if (!replace && std::getenv(name) != nullptr) return;
    // The C library's copy, which SDL reads, and the process's, which children inherit.
    _putenv_s(name, value);
}

void sleep_ms(unsigned milliseconds) {
    Sleep(milliseconds);
}

std::optional<std::int32_t> local_seconds_of_day(std::int64_t calendar_seconds) {
    const std::time_t when = static_cast<std::time_t>(calendar_seconds);
    std::tm local{};
    if (localtime_s(&local, &when) != 0) return std::nullopt;
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

std::uint32_t monotonic_ms() {
    return static_cast<std::uint32_t>(GetTickCount64());
}

}  // namespace newcomer::platform
