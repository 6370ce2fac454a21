// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The settings file on the system's disk: its bytes read at the start, and the file replaced
// whole at the end. One implementation per system (settings_storage_posix.cpp,
// settings_storage_windows.cpp); what the bytes mean is settings_file.cpp's.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace newcomer {

struct StoredSettings {
    enum class Found { text, missing, folder, not_a_file, too_long, unreadable };
    Found found = Found::missing;
    std::string text;    // Found::text: the file's bytes
    std::string reason;  // Found::unreadable: why ("cannot be opened: Permission denied")
};

// Reads `file`, at most `longest` bytes of it. A missing file (or folder on the way) is
// Found::missing; a pipe, a device or the like is never waited on.
StoredSettings read_stored_settings(const std::filesystem::path& file, std::size_t longest);

// Writes `text` into a new file beside `file`, flushed to the disk, then puts it in the file's
// place in one step: the file is either the old one or the whole new one. The folder must
// exist. Returns the reason it failed; empty when written. Nothing is left beside the file.
std::string replace_stored_settings(const std::filesystem::path& file, std::string_view text);

// A path as UTF-8, for a message.
std::string shown_path(const std::filesystem::path& path);

}  // namespace newcomer
