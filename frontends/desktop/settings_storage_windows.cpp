// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file on Windows: CreateFileW and ReadFile; a new file written, flushed
// (FlushFileBuffers) and moved into place with MoveFileExW, replacing the old one and waiting
// until the move is on the disk. A file marked read-only is kept.
#include "frontends/desktop/settings_storage.h"

#include <windows.h>

#include <array>
#include <string>

#include "frontends/desktop/joined_text.h"
#include "services/core/windows_text.h"

namespace newcomer {
namespace {

std::string because(DWORD error) {
    return platform::system_message(error);
}

// Closes a handle when it goes.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (is_open()) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool is_open() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Closes it now; false when closing reported an error.
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

bool is_folder(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Whether `file` is marked read-only. Windows refuses to replace such a file; the mark is looked
// at before anything is written, so that the file is kept, and said to be read-only, on every
// file system, also on one where a rename would replace it (Wine's, over Linux's).
bool is_read_only(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Makes a new file beside `file` under a name no other file has yet; `name` is set to it. Fails
// (INVALID_HANDLE_VALUE, the reason in GetLastError) for any reason but a name already taken.
HANDLE create_file_beside(const std::filesystem::path& file, std::wstring& name) {
    for (unsigned attempt = 0;; ++attempt) {
        name = file.native() + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(attempt) + L".tmp";
        const HANDLE made = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (made != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS || attempt == 99)
            return made;
    }
}

}  // namespace

StoredSettings read_stored_settings(const std::filesystem::path& file, std::size_t longest) {
    using Found = StoredSettings::Found;
    FileHandle handle(CreateFileW(file.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!handle.is_open()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
        // A folder cannot be opened as a file: the system says access is denied.
        if (error == ERROR_ACCESS_DENIED && is_folder(file)) return {Found::folder, "", ""};
        return {Found::unreadable, "", joined({"cannot be opened: ", because(error)})};
    }
    // A console, a pipe or a device: never waited on.
    if (GetFileType(handle.get()) != FILE_TYPE_DISK) return {Found::not_a_file, "", ""};
    StoredSettings stored{Found::text, "", ""};
    std::array<char, 1024> buffer{};
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got,
                      nullptr))
            return {Found::unreadable, "", joined({"cannot be read: ", because(GetLastError())})};
        if (got == 0) return stored;
        stored.text.append(buffer.data(), got);
        if (stored.text.size() > longest) return {Found::too_long, "", ""};
    }
}

std::string replace_stored_settings(const std::filesystem::path& file, std::string_view text) {
    if (is_read_only(file))
        return joined({"cannot replace ", shown_path(file), ": it is read-only"});
    std::wstring temporary;
    FileHandle made(create_file_beside(file, temporary));
    if (!made.is_open()) {
        return joined(
            {"cannot write in ", shown_path(file.parent_path()), ": ", because(GetLastError())});
    }
    const std::string shown_temporary = platform::utf8_of(temporary);
    std::string failure;
    std::size_t written = 0;
    while (written < text.size() && failure.empty()) {
        DWORD put = 0;
        if (!WriteFile(made.get(), text.data() + written, static_cast<DWORD>(text.size() - written),
                       &put, nullptr)) {
            failure = joined({"cannot write ", shown_temporary, ": ", because(GetLastError())});
        } else {
            written += put;
        }
    }
    if (failure.empty() && !FlushFileBuffers(made.get()))
        failure = joined({"cannot write ", shown_temporary, ": ", because(GetLastError())});
    if (!made.close() && failure.empty())
        failure = joined({"cannot write ", shown_temporary, ": ", because(GetLastError())});
    if (failure.empty() && !MoveFileExW(temporary.c_str(), file.c_str(),
                                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failure = joined({"cannot replace ", shown_path(file), ": ", because(GetLastError())});
    if (!failure.empty()) DeleteFileW(temporary.c_str());
    return failure;
}

std::string shown_path(const std::filesystem::path& path) {
    return platform::utf8_of(path.native());
}

}  // namespace newcomer
