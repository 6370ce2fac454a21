// SPDX-License-Identifier: GPL-2.0-or-later
// What the platform layer does alike on every system; the rest is in platform_posix.cpp and
// platform_windows.cpp, one of which the build takes.
#include "services/core/platform.h"

#include <ctime>

namespace newcomer::platform {

std::string folder_of(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\/:");
    if (cut == std::string::npos) return {};
    if (path[cut] == ':') return path.substr(0, cut + 1);
    if (cut == 0) return "/";  // the root folder keeps its slash
    // So does the root of a drive ("C:\\"): "C:" alone is the drive's current folder.
    if (cut == 2 && path[1] == ':') return path.substr(0, cut + 1);
    return path.substr(0, cut);
}

std::optional<std::int64_t> calendar_seconds() {
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<std::int64_t>(now);
}

}  // namespace newcomer::platform
