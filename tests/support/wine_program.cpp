// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/wine_program.h"

#include <iconv.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Files Wine writes in place: copied, so that no test changes the template.
bool written_in_place(const fs::path& relative) {
    const std::string name = relative.filename().string();
    return relative.extension() == ".reg" || relative.extension() == ".ini" ||
           name == ".update-timestamp";
}

// Walks the template and rebuilds each entry under `to`. Files left unchanged are hard links,
// which cost no space but need both folders on one file system; a target that already exists makes
// the copy throw.
void link_copy(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator();
         ++it) {
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path target = to / relative;
        // Looks at the entry itself: with status() a link to a folder would count as a folder and
        // be made anew as an empty one.
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status)) {
            fs::copy_symlink(it->path(), target);
        } else if (fs::is_directory(status)) {
            // The walk yields a folder before its contents, so the parent of every target is there
            // in time.
            fs::create_directory(target);
        } else if (written_in_place(relative) || relative.string().starts_with("drive_c/users")) {
            fs::copy_file(it->path(), target);
        } else {
            fs::create_hard_link(it->path(), target);
        }
    }
}

// drive_c/users/USER/AppData/Roaming of the user Wine made the prefix for.
fs::path roaming_folder(const fs::path& prefix) {
    // The user's name is not known beforehand, so the folder is found by its shape; a user without
    // AppData/Roaming is passed over.
    for (const auto& user : fs::directory_iterator(prefix / "drive_c" / "users")) {
        const fs::path roaming = user.path() / "AppData" / "Roaming";
        if (user.path().filename() != "Public" && fs::is_directory(roaming)) return roaming;
    }
    throw std::runtime_error("the Wine prefix " + prefix.string() + " has no user's AppData");
}

// A string as Wine's registry files write it: quoted, its backslashes and quotes escaped, every
// character beyond ASCII as \x and its UTF-16 code unit in hex.
std::string registry_string(const std::string& utf8) {
    // One unit per byte is always room enough: UTF-8 spends one to three bytes on what UTF-16
    // holds in one unit, and four on a pair.
    std::u16string units(utf8.size(), u'\0');
    const iconv_t to_utf16 = iconv_open("UTF-16LE", "UTF-8");
    char* in = const_cast<char*>(utf8.data());
    std::size_t in_left = utf8.size();
    char* out = reinterpret_cast<char*>(units.data());
    std::size_t out_left = units.size() * sizeof(char16_t);
    const std::size_t converted = iconv(to_utf16, &in, &in_left, &out, &out_left);
    iconv_close(to_utf16);
    if (converted == static_cast<std::size_t>(-1))
        throw std::invalid_argument("not UTF-8: " + utf8);
    // out_left counts unused bytes, not units: "é" is two bytes, so two units (4 bytes) are
    // reserved, 2 bytes stay unused, and 2 - 1 leaves one unit.
    units.resize(units.size() - out_left / sizeof(char16_t));
    std::string quoted = "\"";
    for (const char16_t unit : units) {
        if (unit == u'\\' || unit == u'"') {
            quoted += '\\';
            quoted += static_cast<char>(unit);
        } else if (unit < 0x80) {
            quoted += static_cast<char>(unit);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%x", static_cast<unsigned>(unit));
            quoted += escape;
        }
    }
    return quoted + "\"";
}

}  // namespace

void set_user_registry(const fs::path& prefix, std::string_view key,
                       const std::vector<std::pair<std::string, std::string>>& values) {
    std::ofstream user_registry(prefix / "user.reg", std::ios::app);
    // A key's section again, later in the file, sets its values anew.
    user_registry << "\n[";
    // Backslashes are doubled in the section's name too: Software\Wine is written as
    // Software\\Wine.
    for (const char c : key)
        user_registry << (c == '\\' ? "\\\\" : std::string(1, c));
    user_registry << "] 1700000000\n";
    for (const auto& [name, value] : values)
        user_registry << registry_string(name) << "=" << registry_string(value) << "\n";
    // A failed open leaves the stream failed through all the writes above, so this check catches
    // it as well.
    if (!user_registry) throw std::runtime_error("cannot write the registry of " + prefix.string());
}

std::string wine_template_prefix() {
    const char* prefix = std::getenv("NEWCOMER_WINE_PREFIX");
    return prefix != nullptr ? prefix : "";
}

// Prepares the prefix first and only then changes `process`, so a failed copy throws with the
// caller's options untouched.
WineSession::WineSession(ProcessOptions& process, const fs::path& prefix, const fs::path& app_data,
                         bool sound_devices)
    : prefix_(prefix) {
    if (!fs::exists(prefix_)) {
        link_copy(wine_template_prefix(), prefix_);
        // Wine's list of audio drivers empty: no driver, no device.
        if (!sound_devices) set_user_registry(prefix_, "Software\\Wine\\Drivers", {{"Audio", ""}});
        const fs::path roaming = roaming_folder(prefix_);
        fs::create_directories(app_data);
        // The link cannot be made while the folder stands. This one is the prefix's own, so the
        // template keeps its folder.
        fs::remove_all(roaming);
        // A relative target would be resolved from the link's own folder, not from the working
        // directory, hence the absolute path.
        fs::create_directory_symlink(fs::absolute(app_data), roaming);
    }
    // The program becomes Wine's first argument: {"newcomer.exe"} turns into {"wine",
    // "newcomer.exe"}.
    process.argv.insert(process.argv.begin(), "wine");
    process.set_env.emplace_back("WINEPREFIX", prefix_.string());
    // Wine's own notes (no sound card, fixme lines) stay out of the program's standard error.
    process.set_env.emplace_back("WINEDEBUG", "-all");
}

// -k tells the server to end and -w waits until it has, so that its registry is written back
// before the caller goes on to read or remove the prefix.
WineSession::~WineSession() {
    run_tool({"wineserver", "-k"}, {{"WINEPREFIX", prefix_.string()}}, 10s);
    run_tool({"wineserver", "-w"}, {{"WINEPREFIX", prefix_.string()}}, 10s);
}

// Both conditions count: without a template prefix even an .exe is not played under Wine.
bool plays_under_wine(const std::string& program) {
    return !wine_template_prefix().empty() && program.ends_with(".exe");
}

// The caller must keep the session for as long as the program runs, since its end stops the Wine
// server. The test for an empty argv comes first because front() needs an element.
std::unique_ptr<WineSession> wine_session_if_asked(ProcessOptions& process, const fs::path& prefix,
                                                   const fs::path& app_data, bool sound_devices) {
    if (process.argv.empty() || !plays_under_wine(process.argv.front())) return nullptr;
    return std::make_unique<WineSession>(process, prefix, app_data, sound_devices);
}

// Goes by the extension alone, whether or not a template prefix is set. The copy's folder must
// exist already, and a DLL missing at the source or present at the target throws.
void copy_program_libraries(const fs::path& program, const fs::path& copy) {
    if (program.extension() != ".exe") return;
    for (const char* dll : {"SDL.dll", "SDL_mixer.dll"})
        fs::copy_file(program.parent_path() / dll, copy.parent_path() / dll);
}

}  // namespace newcomer::testing
