// SPDX-License-Identifier: GPL-2.0-or-later
// What an open file does alike on every system; the system's calls are in
// read_only_file_posix.cpp and read_only_file_windows.cpp, one of which the build takes.
#include "services/files/read_only_file.h"

#include <utility>

namespace newcomer::platform {

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNotOpen)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, kNotOpen);
    }
    return *this;
}

}  // namespace newcomer::platform
