// SPDX-License-Identifier: GPL-2.0-or-later
// The numbered files' system side on Linux and other POSIX systems: open, pread, fstat, errno.
#include "services/files/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace newcomer::platform {
namespace {

// The folder part of `name` as the system would look it up: "." for a bare name.
std::string parent_folder(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return name.substr(0, slash);
}

// A missing name is a missing file when its folder exists, else a missing path.
OpenFailure missing_name_failure(const std::string& name) {
    struct stat folder {};
    if (stat(parent_folder(name).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        return OpenFailure::path_not_found;
    }
    return OpenFailure::not_found;
}

OpenFailure open_failure_of(int errno_value, const std::string& name) {
    switch (errno_value) {
        case ENOENT:
            return missing_name_failure(name);
        case ENOTDIR:
            return OpenFailure::path_not_found;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        case EBUSY:
        case EAGAIN:  // a lease or mandatory lock held by another process
            return OpenFailure::access_denied;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
        case EMEDIUMTYPE:
            return OpenFailure::device_not_ready;
        case EMFILE:
        case ENFILE:
        case EIO:
            return OpenFailure::too_many_or_io;
        default:
            return OpenFailure::not_found;
    }
}

ReadFailure read_failure_of(int errno_value) {
    return errno_value == EACCES || errno_value == EPERM ? ReadFailure::access_denied
                                                         : ReadFailure::other;
}

}  // namespace

std::string where_looked_up(const std::string& name) {
    std::string text = name;
    if (name.starts_with('/')) return text;
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) return text;
    text += " in ";
    text += folder.native();
    return text;
}

std::variant<ReadOnlyFile, OpenFailure> ReadOnlyFile::open(const std::string& name) {
    // O_NONBLOCK keeps the open of a pipe without a writer from waiting; it changes nothing for
    // the regular files that are kept. O_NOCTTY keeps a terminal named by mistake from becoming
    // the program's controlling terminal.
    int fd = -1;
    do {
        fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return open_failure_of(errno, name);

    ReadOnlyFile file(static_cast<Handle>(fd));
    struct stat info {};
    if (fstat(fd, &info) != 0) return open_failure_of(errno, name);
    // A folder cannot be read as a file; the system the game was written for calls that access
    // denied. Pipes, sockets and devices have no length to test the end against.
    if (S_ISDIR(info.st_mode)) return OpenFailure::access_denied;
    if (!S_ISREG(info.st_mode)) return OpenFailure::device_not_ready;
    return file;
}

ReadResult ReadOnlyFile::read_at(std::uint64_t position, std::span<std::uint8_t> buffer) const {
    const int fd = static_cast<int>(handle_);
    constexpr auto kLastOffset = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
    std::size_t total = 0;
    while (total < buffer.size()) {
        const std::uint64_t at = position + total;
        if (at > kLastOffset) break;  // no byte can lie beyond the largest offset
        const ssize_t got =
            pread(fd, buffer.data() + total, buffer.size() - total, static_cast<off_t>(at));
        if (got < 0) {
            if (errno == EINTR) continue;
            if (total > 0) break;  // deliver what arrived; the next read meets the fault again
            return read_failure_of(errno);
        }
        if (got == 0) break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

std::optional<std::uint64_t> ReadOnlyFile::length() const {
    struct stat info {};
    if (fstat(static_cast<int>(handle_), &info) != 0 || info.st_size < 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

void ReadOnlyFile::close() {
    if (handle_ != kNotOpen) ::close(static_cast<int>(std::exchange(handle_, kNotOpen)));
}

}  // namespace newcomer::platform
