// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/settings_file.h"

#include <system_error>
#include <variant>

#include "frontends/desktop/joined_text.h"
#include "frontends/desktop/settings_storage.h"

namespace newcomer {
namespace {

namespace fs = std::filesystem;

// A settings file is a few dozen bytes; anything longer than this is not one.
constexpr std::size_t kLongestFile = 4096;

}  // namespace

// Works on the strings alone and never looks at the disk. With "/cfg" the result is
// /cfg/newcomer/settings.conf; with "cfg" and a home of "/home/a" it is
// /home/a/.config/newcomer/settings.conf.
std::optional<fs::path> settings_path(const char* xdg_config_home, const char* home) {
    fs::path folder;
    // The null test must come first; an empty string then fails on its terminating zero, just as a
    // relative path fails on its first character.
    if (xdg_config_home != nullptr && xdg_config_home[0] == '/') {
        folder = xdg_config_home;
    } else if (home != nullptr && home[0] != '\0') {
        folder = fs::path(home) / ".config";
    } else {
        return std::nullopt;
    }
    return folder / "newcomer" / "settings.conf";
}

SettingsRead read_settings(const fs::path& file) {
    using Found = StoredSettings::Found;
    SettingsRead read;
    const StoredSettings stored = read_stored_settings(file, kLongestFile);
    switch (stored.found) {
        case Found::missing:  // a first start
            return read;
        case Found::folder:
            read.problem = "is a folder";
            // A file cannot be renamed over a folder, so read_program_start drops the path and no
            // write is tried at the end. The other problems leave this true, and the next write
            // replaces what is there.
            read.can_replace = false;
            return read;
        case Found::not_a_file:
            read.problem = "is not a regular file";
            return read;
        case Found::too_long:
            read.problem = "is too long to be a settings file";
            return read;
        case Found::unreadable:
            read.problem = stored.reason;
            return read;
        case Found::text:
            break;
    }
    auto parsed = read_settings_text(stored.text);
    if (auto* saved = std::get_if<SavedWindow>(&parsed)) {
        read.saved = *saved;
    } else {
        read.problem = std::get<NotSettings>(parsed).reason;
    }
    return read;
}

std::string write_settings(const fs::path& file, const SavedWindow& saved) {
    std::error_code error;
    // An existing folder is no error here, though the call returns false for it; so the error code
    // is tested, not the result.
    fs::create_directories(file.parent_path(), error);
    if (error)
        return joined({"cannot create ", shown_path(file.parent_path()), ": ", error.message()});
    return replace_stored_settings(file, settings_text(saved));
}

}  // namespace newcomer
