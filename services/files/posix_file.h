// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An existing regular file opened read-only: the operating-system side of the numbered files.
//
// Names are passed to the system unchanged: "/" separates folders and a relative name resolves
// against the working folder. Nothing here knows about file numbers or error numbers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace newcomer::platform {

// Why a file could not be opened.
enum class OpenFailure {
    not_found,         // the file does not exist (or any reason without a closer match)
    path_not_found,    // a folder part of the name does not exist or is not a folder
    access_denied,     // no permission, a read-only or busy object, or a folder named as file
    device_not_ready,  // no such device, or a name that is a device, pipe or socket
    too_many_or_io,    // too many open files, or an I/O fault
};

// Why a read failed.
enum class ReadFailure { access_denied, other };

// The number of bytes a read delivered (fewer than asked only at the end of the file), or why
// it failed.
using ReadResult = std::variant<std::size_t, ReadFailure>;

// `name` and the folder the system looks it up in, for a message: "9.TXT in /usr/games/x" for a
// relative name (the working folder), the name alone when it is absolute or the working folder
// is unknown.
std::string where_looked_up(const std::string& name);

class ReadOnlyFile {
  public:
    ReadOnlyFile() = default;  // not open
    ~ReadOnlyFile() { close(); }
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Opens the existing regular file `name` for reading. Never blocks on a pipe or a device:
    // anything but a regular file is refused.
    static std::variant<ReadOnlyFile, OpenFailure> open(const std::string& name);

    bool is_open() const { return fd_ >= 0; }

    // Reads up to `buffer.size()` bytes starting at byte `position` of the file.
    ReadResult read_at(std::uint64_t position, std::span<std::uint8_t> buffer) const;

    // The current length of the file in bytes, or nothing when the system cannot tell.
    std::optional<std::uint64_t> length() const;

    void close();

  private:
    explicit ReadOnlyFile(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace newcomer::platform
