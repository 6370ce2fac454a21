// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <variant>

#include "frontends/desktop/joined_text.h"

namespace newcomer {
namespace {

namespace fs = std::filesystem;

// A settings file is a few dozen bytes; anything longer than this is not one.
constexpr std::size_t kLongestFile = 4096;

std::string because(int error) {
    return std::strerror(error);
}

// Closes a file descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor number a second time.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now; false when closing reported an error (a write that did not reach the disk).
    bool close() {
        // The number is forgotten before closing, so the destructor does not close it again, even
        // when this close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

}  // namespace

std::optional<fs::path> settings_path(const char* xdg_config_home, const char* home) {
    fs::path folder;
    // Only an absolute XDG_CONFIG_HOME counts. With "conf" there and HOME at /home/me, the result
    // is /home/me/.config/newcomer/settings.conf.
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
    SettingsRead read;
    // Without blocking: a pipe in the file's place must not hold up the start.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        // A missing file is no problem: the result then has neither a problem nor saved settings.
        if (errno != ENOENT) read.problem = joined({"cannot be opened: ", because(errno)});
        return read;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the checks below hold for the very file
    // that is read, even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0) {
        read.problem = joined({"cannot be read: ", because(errno)});
        return read;
    }
    // A rename cannot put a file over a folder, so this is the one case that clears can_replace.
    if (S_ISDIR(info.st_mode)) {
        read.problem = "is a folder";
        read.can_replace = false;
        return read;
    }
    if (!S_ISREG(info.st_mode)) {
        read.problem = "is not a regular file";
        return read;
    }
    std::string text;
    std::array<char, 1024> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            read.problem = joined({"cannot be read: ", because(errno)});
            return read;
        }
        if (got == 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
        // Checked after each piece of at most 1024 bytes, so the text never grows past 4096 + 1024
        // = 5120 bytes; a file of exactly 4096 still passes.
        if (text.size() > kLongestFile) {
            read.problem = "is too long to be a settings file";
            return read;
        }
    }
    auto parsed = read_settings_text(text);
    if (auto* saved = std::get_if<SavedWindow>(&parsed)) {
        read.saved = *saved;
    } else {
        read.problem = std::get<NotSettings>(parsed).reason;
    }
    return read;
}

// Writes a temporary file and renames it over the old one, so a reader finds either the old
// settings or the new ones whole. The first failure is kept and skips the later steps, except
// closing and removing the temporary file; an empty result means success.
std::string write_settings(const fs::path& file, const SavedWindow& saved) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
        return joined({"cannot create ", file.parent_path().string(), ": ", error.message()});

    // It stands in the same folder because a rename cannot cross file systems. mkostemp replaces
    // the X's in place, so `temporary` then holds the real name.
    std::string temporary = file.string() + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return joined({"cannot write in ", file.parent_path().string(), ": ", because(errno)});
    const std::string text = settings_text(saved);
    std::string failure;
    std::size_t written = 0;
    while (written < text.size() && failure.empty()) {
        // A write may take fewer bytes than asked; the next one goes on from `written`.
        const ssize_t put = ::write(fd.get(), text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            failure = joined({"cannot write ", temporary, ": ", because(errno)});
        } else {
            written += static_cast<std::size_t>(put);
        }
    }
    // The data must reach the disk before the rename, or a crash could leave the settings' name on
    // an incomplete file.
    if (failure.empty() && ::fsync(fd.get()) != 0)
        failure = joined({"cannot write ", temporary, ": ", because(errno)});
    // The new file is readable by others, as the files of a configuration folder are.
    if (failure.empty() && ::fchmod(fd.get(), 0644) != 0)
        failure = joined({"cannot write ", temporary, ": ", because(errno)});
    // Closing comes first in the condition, so it happens after a failure too, without replacing
    // the earlier reason.
    if (!fd.close() && failure.empty())
        failure = joined({"cannot write ", temporary, ": ", because(errno)});
    if (failure.empty() && ::rename(temporary.c_str(), file.c_str()) != 0)
        failure = joined({"cannot replace ", file.string(), ": ", because(errno)});
    if (!failure.empty()) ::unlink(temporary.c_str());
    return failure;
}

}  // namespace newcomer
