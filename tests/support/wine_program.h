// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Windows program (newcomer.exe) played by the whole-program tests under Wine, when
// NEWCOMER_WINE_PREFIX names a Wine prefix made for them (tools/windows-tests.sh makes one). A
// window manager runs on the display then: Wine without one stalls two seconds at every window
// hidden and leaves new windows without the focus, and Wine told to manage its windows itself
// draws their frames into the picture; under a window manager the window's client area is an X
// window of its own, the picture alone, as on Linux.
//
// Each program started gets a prefix of its own, a copy of that one made of hard links (its
// registry and the user's folder real copies), so that tests running side by side share
// nothing; the user's roaming application-data folder (%APPDATA%) in it is a link to the folder
// the test gives, so the settings file lies where the Linux program's does
// ($XDG_CONFIG_HOME/newcomer/settings.conf). When the session goes, so does its Wine server.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"

namespace newcomer::testing {

// The prefix NEWCOMER_WINE_PREFIX names; empty when unset.
std::string wine_template_prefix();

// Whether `program` is the Windows program, to be played under Wine.
bool plays_under_wine(const std::string& program);

class WineSession {
  public:
    // Makes the prefix `prefix` from the template where it is missing, its %APPDATA% `app_data`
    // (made if missing), and changes `process` to run its program there with Wine. Without
    // `sound_devices`, Wine has no audio driver in a prefix it makes: Windows' own (DirectSound,
    // waveOut) find no device, as on a PC without one. A prefix there already is taken as it is.
    WineSession(ProcessOptions& process, const std::filesystem::path& prefix,
                const std::filesystem::path& app_data, bool sound_devices = true);
    // Stops the prefix's Wine server, and every Windows process left in it.
    ~WineSession();
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

    const std::filesystem::path& prefix() const { return prefix_; }

  private:
    std::filesystem::path prefix_;
};

// Sets string values of the key `key` ("Software\\Wine\\Drivers") of the user's registry in
// `prefix`, as (name, value) pairs in UTF-8, before any Wine program runs there: Wine reads the
// registry as its server starts, and writes it back as the server ends.
void set_user_registry(const std::filesystem::path& prefix, std::string_view key,
                       const std::vector<std::pair<std::string, std::string>>& values);

// A Windows session for `process` when the tests play the Windows program, else nothing.
std::unique_ptr<WineSession> wine_session_if_asked(ProcessOptions& process,
                                                   const std::filesystem::path& prefix,
                                                   const std::filesystem::path& app_data,
                                                   bool sound_devices = true);

// Copies beside `copy` the DLLs the Windows program `program` needs from its folder (a program
// moved alone keeps them, as a player's copy would); nothing for a Linux program.
void copy_program_libraries(const std::filesystem::path& program,
                            const std::filesystem::path& copy);

}  // namespace newcomer::testing
