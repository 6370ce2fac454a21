// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which files a process holds open: the targets of its descriptors (/proc/<pid>/fd).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace newcomer::testing {

// The files inside `folder` (at any depth) that process `pid` holds open, one entry per
// descriptor; the calling process's own when `pid` is 0.
std::vector<std::string> files_open_in(const std::filesystem::path& folder, pid_t pid = 0);

}  // namespace newcomer::testing
