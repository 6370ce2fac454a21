// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the remembered window is kept ($XDG_CONFIG_HOME/newcomer/settings.conf, or
// ~/.config/newcomer/settings.conf; on Windows %APPDATA%\newcomer\settings.conf,
// desktop_system.h), reading it at the start and writing it at the end. A file that cannot be
// used never stops the program: the reason comes back as one line for standard error, and the
// defaults apply.

#include <filesystem>
#include <optional>
#include <string>

#include "frontends/desktop/settings_text.h"

namespace newcomer {

// The settings file on Linux for these values of XDG_CONFIG_HOME and HOME (null when unset). An
// XDG_CONFIG_HOME that is empty or relative counts as unset. Nothing when neither gives a
// folder.
std::optional<std::filesystem::path> settings_path(const char* xdg_config_home, const char* home);

struct SettingsRead {
    std::optional<SavedWindow> saved;  // nothing: missing or ignored
    std::string problem;               // why the file was ignored; empty when it was not
    bool can_replace = true;           // false when a folder stands in the file's place
};

// Reads the settings file. A missing file is a first start: no settings and no problem.
SettingsRead read_settings(const std::filesystem::path& file);

// Writes the settings into a new file beside `file`, then renames it into place, so that the
// file is either the old one or the whole new one. Creates the folders on the way. Returns the
// reason it failed; empty when written.
std::string write_settings(const std::filesystem::path& file, const SavedWindow& saved);

}  // namespace newcomer
