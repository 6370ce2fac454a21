// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An existing regular file opened read-only: the operating-system side of the numbered files, one
// implementation per system (read_only_file_posix.cpp, read_only_file_windows.cpp).
//
// Names are passed to the system unchanged: "/" separates folders and a relative name resolves
// against the working folder (on Windows, "\\" does too, and the name is UTF-8). Nothing here
// knows about file numbers or error numbers.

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

    bool is_open() const { return handle_ != kNotOpen; }

    // Reads up to `buffer.size()` bytes starting at byte `position` of the file.
    ReadResult read_at(std::uint64_t position, std::span<std::uint8_t> buffer) const;

    // The current length of the file in bytes, or nothing when the system cannot tell.
    std::optional<std::uint64_t> length() const;

    void close();

  private:
    // The system's handle: a file descriptor, or a Windows HANDLE; -1 is neither's valid value.
    using Handle = std::intptr_t;
    static constexpr Handle kNotOpen = -1;
    explicit ReadOnlyFile(Handle handle) : handle_(handle) {}
    Handle handle_ = kNotOpen;
};

}  // namespace newcomer::platform
