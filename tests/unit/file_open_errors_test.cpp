// SPDX-License-Identifier: GPL-2.0-or-later
// Why an open fails, as the system tells it and as the player reads it in the error report,
// and names resolved against the working folder.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <variant>

#include "services/files/read_only_file.h"
#include "tests/support/file_table_fixture.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;
using platform::OpenFailure;
using platform::ReadOnlyFile;

// A bound Unix socket file, closed (the name stays) when the owner goes.
class SocketFile {
  public:
    explicit SocketFile(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof(address.sun_path)) return;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        bound_ = fd_ >= 0 &&
                 bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    }
    ~SocketFile() {
        if (fd_ >= 0) close(fd_);
    }
    SocketFile(const SocketFile&) = delete;
    SocketFile& operator=(const SocketFile&) = delete;
    bool bound() const { return bound_; }

  private:
    int fd_;
    bool bound_ = false;
};

struct OpenFailureCase {
    const char* what;
    // Prepares the folder and returns the name to open.
    std::function<std::string(const TempFolder&)> make;
    OpenFailure failure;
    int error;  // as reported for the game's open
};

const OpenFailureCase kOpenFailures[] = {
    {"missing file", [](const TempFolder& d) { return d.file("9.TXT"); }, OpenFailure::not_found,
     53},
    {"missing folder", [](const TempFolder& d) { return d.file("nowhere/9.TXT"); },
     OpenFailure::path_not_found, 76},
    {"missing folder two deep", [](const TempFolder& d) { return d.file("no/where/9.TXT"); },
     OpenFailure::path_not_found, 76},
    {"file used as folder", [](const TempFolder& d) { return d.write("plain", "x") + "/9.TXT"; },
     OpenFailure::path_not_found, 76},
    {"folder named like the file",
     [](const TempFolder& d) {
         fs::create_directory(d.file("9.TXT"));
         return d.file("9.TXT");
     },
     OpenFailure::access_denied, 70},
    {"pipe",
     [](const TempFolder& d) {
         mkfifo(d.file("pipe").c_str(), 0600);
         return d.file("pipe");
     },
     OpenFailure::device_not_ready, 68},
    {"device", [](const TempFolder&) { return std::string("/dev/null"); },
     OpenFailure::device_not_ready, 68},
    {"empty name", [](const TempFolder&) { return std::string(); }, OpenFailure::not_found, 53},
};

class OpenFailures : public FileTableTest, public ::testing::WithParamInterface<OpenFailureCase> {};

TEST_P(OpenFailures, ReasonAndErrorNumber) {
    const OpenFailureCase& c = GetParam();
    const std::string name = c.make(dir);

    auto opened = ReadOnlyFile::open(name);
    ASSERT_TRUE(std::holds_alternative<OpenFailure>(opened)) << c.what << " opened";
    EXPECT_EQ(std::get<OpenFailure>(opened), c.failure) << c.what;

    EXPECT_EQ(open(name), c.error) << c.what;
    EXPECT_EQ(read().error, 52) << c.what << ": the number stays free";
    EXPECT_EQ(open(dir.write("good.txt", "good\r\n")), 0);
    EXPECT_EQ(read().line, "good");
}

INSTANTIATE_TEST_SUITE_P(Files, OpenFailures, ::testing::ValuesIn(kOpenFailures),
                         name_from_what<OpenFailureCase>);

using OpenErrors = FileTableTest;

TEST_F(OpenErrors, SocketIsNoFile) {
    const std::string name = dir.file("socket");
    const SocketFile socket_file(name);
    if (!socket_file.bound()) GTEST_SKIP() << "cannot bind a socket in " << dir.path();
    EXPECT_EQ(open(name), 68);
}

// The error number the program reports when it opens `name` with the permissions of an
// ordinary user. The test suite often runs as root, whom permissions never stop, so then the open
// is tried in a child process that has given up root for the "nobody" user.
int open_as_ordinary_user(const std::string& name) {
    const auto attempt = [&name] {
        Lifecycle life;
        FileTable files(life);
        files.sub_open_mode_letter("I", 1, name);
        return life.pending_error();
    };
    if (geteuid() != 0) return attempt();
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(255);
        _exit(attempt());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST_F(OpenErrors, UnreadableFileIsPermissionDenied) {
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec |
                                    fs::perms::others_exec);  // the folder itself may be passed
    const std::string name = dir.write("locked.txt", "secret\r\n");
    fs::permissions(name, fs::perms::none);
    EXPECT_EQ(open_as_ordinary_user(name), 70);
}

TEST_F(OpenErrors, TooManyOpenFiles) {
    const std::string name = dir.write("a.txt", "A\r\n");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    none.rlim_cur = 0;  // no new descriptor can be made
    // Nothing but the two opens runs under the limit: no member call of the (polymorphic)
    // fixture, whose dynamic type check needs descriptors in a sanitizer build.
    FileTable& table = files;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    auto opened = ReadOnlyFile::open(name);
    table.sub_open_mode_letter("I", 1, name);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    const int error = take_error();

    ASSERT_TRUE(std::holds_alternative<OpenFailure>(opened));
    EXPECT_EQ(std::get<OpenFailure>(opened), OpenFailure::too_many_or_io);
    EXPECT_EQ(error, 53) << "reported without a more specific number";
}

TEST_F(OpenErrors, BadNames) {
    const std::string name = dir.write("a.txt", "A\r\n");
    const struct {
        std::string name;
        int error;
    } cases[] = {
        {"COM1:", 64},
        {"com255:9600,N,8,1", 64},
        {"Com0:", 64},
        {name + std::string(1, '\0') + "more", 64},  // would open a.txt if cut at the NUL
        {"COM1.TXT", 53},                            // an ordinary name that does not exist
        {"COM:", 53},
    };
    for (const auto& c : cases)
        EXPECT_EQ(open(c.name), c.error) << c.name;
}

// Runs the test inside another working folder and goes back afterwards.
class InFolder {
  public:
    explicit InFolder(const fs::path& folder) : saved_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(saved_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    fs::path saved_;
};

TEST_F(OpenErrors, RelativeNamesResolveAgainstTheWorkingFolder) {
    fs::create_directory(dir.file("data"));
    dir.write("9.TXT", "beside\r\n");
    dir.write("data/9.TXT", "inside\r\n");
    const InFolder here(dir.path());

    ASSERT_EQ(open("9.TXT", 1), 0);
    ASSERT_EQ(open("data/9.TXT", 2), 0);
    EXPECT_EQ(read(1).line, "beside");
    EXPECT_EQ(read(2).line, "inside");
    EXPECT_EQ(open("9.txt", 3), 53) << "names are matched with regard to case";
    EXPECT_EQ(open("data\\9.TXT", 3), 53) << "a backslash is part of the name";
}

TEST_F(OpenErrors, ReadFaultAfterOpening) {
    // The kernel calls this a regular file of length 0, and refuses to read its first bytes.
    const std::string name = "/proc/self/mem";
    if (!fs::exists(name)) GTEST_SKIP() << "no " << name;
    ASSERT_EQ(open(name), 0);
    EXPECT_EQ(eof(), -1);
    const LineRead got = read();
    EXPECT_EQ(got.error, 75);
    EXPECT_EQ(got.line, "unchanged");
}

}  // namespace
}  // namespace newcomer::testing
