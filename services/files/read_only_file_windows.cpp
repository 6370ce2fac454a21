// SPDX-License-Identifier: GPL-2.0-or-later
// The numbered files' system side on Windows: CreateFileW, ReadFile, GetFileSizeEx, CloseHandle,
// and GetLastError told apart into the reasons the file layer knows.
#include "services/files/read_only_file.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "services/core/windows_text.h"

namespace newcomer::platform {
namespace {

HANDLE handle_of(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

OpenFailure open_failure_of(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
            return OpenFailure::not_found;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_DIRECTORY:  // a file named as a folder on the way
            return OpenFailure::path_not_found;
        case ERROR_ACCESS_DENIED:  // also a folder opened as a file
        case ERROR_WRITE_PROTECT:
        case ERROR_LOCK_VIOLATION:
        case ERROR_SHARING_VIOLATION:
            return OpenFailure::access_denied;
        case ERROR_INVALID_DRIVE:
        case ERROR_NOT_READY:
        case ERROR_BAD_UNIT:
        case ERROR_DEV_NOT_EXIST:
            return OpenFailure::device_not_ready;
        case ERROR_TOO_MANY_OPEN_FILES:
        case ERROR_READ_FAULT:
        case ERROR_WRITE_FAULT:
            return OpenFailure::too_many_or_io;
        default:
            return OpenFailure::not_found;
    }
}

ReadFailure read_failure_of(DWORD error) {
    return error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION
               ? ReadFailure::access_denied
               : ReadFailure::other;
}

// "C:\...", "\\server\...", "\..." or "/...": not looked up in the working folder.
bool is_absolute(const std::string& name) {
    if (name.starts_with('/') || name.starts_with('\\')) return true;
    return name.size() >= 2 && name[1] == ':';
}

}  // namespace

std::string where_looked_up(const std::string& name) {
    if (is_absolute(name)) return name;
    const DWORD length = GetCurrentDirectoryW(0, nullptr);
    if (length == 0) return name;
    std::vector<wchar_t> folder(length);
    const DWORD got = GetCurrentDirectoryW(length, folder.data());
    if (got == 0 || got >= length) return name;
    return name + " in " + utf8_of(std::wstring_view(folder.data(), got));
}

std::variant<ReadOnlyFile, OpenFailure> ReadOnlyFile::open(const std::string& name) {
    // Others may read and write the file meanwhile; it must exist.
    const HANDLE handle =
        CreateFileW(wide_of(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return open_failure_of(GetLastError());
    ReadOnlyFile file(reinterpret_cast<Handle>(handle));
    // A console, a pipe or a device ("CON", "NUL", "\\.\pipe\..."): no length to test the end
    // against, and a read could wait for ever.
    if (GetFileType(handle) != FILE_TYPE_DISK) return OpenFailure::device_not_ready;
    return file;
}

ReadResult ReadOnlyFile::read_at(std::uint64_t position, std::span<std::uint8_t> buffer) const {
    std::size_t total = 0;
    while (total < buffer.size()) {
        const std::uint64_t at = position + total;
        // A read at an offset of its own: the handle's own position is not used.
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at & 0xFFFFFFFFu);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(buffer.size() - total, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(handle_of(handle_), buffer.data() + total, wanted, &got, &where)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF) break;
            if (total > 0) break;  // deliver what arrived; the next read meets the fault again
            return read_failure_of(error);
        }
        if (got == 0) break;
        total += got;
    }
    return total;
}

std::optional<std::uint64_t> ReadOnlyFile::length() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle_of(handle_), &size) || size.QuadPart < 0) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

void ReadOnlyFile::close() {
    if (handle_ != kNotOpen) CloseHandle(handle_of(std::exchange(handle_, kNotOpen)));
}

}  // namespace newcomer::platform
