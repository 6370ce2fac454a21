// SPDX-License-Identifier: GPL-2.0-or-later
// The settings file on Linux and other POSIX systems: open without blocking, fstat, mkostemp,
// fsync and rename.
#include "frontends/desktop/settings_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "frontends/desktop/joined_text.h"

namespace newcomer {
namespace {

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
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes it now; false when closing reported an error (a write that did not reach the disk).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

}  // namespace

StoredSettings read_stored_settings(const std::filesystem::path& file, std::size_t longest) {
    using Found = StoredSettings::Found;
    // Without blocking: a pipe in the file's place must not hold up the start.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return {};
        return {Found::unreadable, "", joined({"cannot be opened: ", because(errno)})};
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return {Found::unreadable, "", joined({"cannot be read: ", because(errno)})};
    if (S_ISDIR(info.st_mode)) return {Found::folder, "", ""};
    if (!S_ISREG(info.st_mode)) return {Found::not_a_file, "", ""};
    StoredSettings stored{Found::text, "", ""};
    std::array<char, 1024> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {Found::unreadable, "", joined({"cannot be read: ", because(errno)})};
        if (got == 0) return stored;
        stored.text.append(buffer.data(), static_cast<std::size_t>(got));
        if (stored.text.size() > longest) return {Found::too_long, "", ""};
    }
}

std::string replace_stored_settings(const std::filesystem::path& file, std::string_view text) {
    std::string temporary = file.string() + ".XXXXXX";
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return joined({"cannot write in ", file.parent_path().string(), ": ", because(errno)});
    std::string failure;
    std::size_t written = 0;
    while (written < text.size() && failure.empty()) {
        const ssize_t put = ::write(fd.get(), text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) {
            failure = joined({"cannot write ", temporary, ": ", because(errno)});
        } else {
            written += static_cast<std::size_t>(put);
        }
    }
    if (failure.empty() && ::fsync(fd.get()) != 0)
        failure = joined({"cannot write ", temporary, ": ", because(errno)});
    // The new file is readable by others, as the files of a configuration folder are.
    if (failure.empty() && ::fchmod(fd.get(), 0644) != 0)
        failure = joined({"cannot write ", temporary, ": ", because(errno)});
    if (!fd.close() && failure.empty())
        failure = joined({"cannot write ", temporary, ": ", because(errno)});
    if (failure.empty() && ::rename(temporary.c_str(), file.c_str()) != 0)
        failure = joined({"cannot replace ", file.string(), ": ", because(errno)});
    if (!failure.empty()) ::unlink(temporary.c_str());
    return failure;
}

std::string shown_path(const std::filesystem::path& path) {
    return path.string();
}

}  // namespace newcomer
