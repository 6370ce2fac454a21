// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/open_files.h"

#include <system_error>

namespace newcomer::testing {

// Reads each descriptor's symbolic link under /proc and keeps the targets whose path begins with
// the folder's resolved path.
std::vector<std::string> files_open_in(const std::filesystem::path& folder, pid_t pid) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Joining an empty name adds a trailing slash, so that folder /tmp/a matches /tmp/a/x but not
    // /tmp/ab/x.
    const fs::path inside = fs::weakly_canonical(folder, error) / "";
    const fs::path descriptors =
        fs::path("/proc") / (pid == 0 ? std::string("self") : std::to_string(pid)) / "fd";
    std::vector<std::string> open;
    for (fs::directory_iterator it(descriptors, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code unreadable;  // a descriptor closed meanwhile, or no file at all
        const fs::path target = fs::read_symlink(it->path(), unreadable);
        if (unreadable) continue;
        if (target.native().starts_with(inside.native())) open.push_back(target.string());
    }
    return open;
}

}  // namespace newcomer::testing
