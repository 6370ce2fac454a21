// SPDX-License-Identifier: GPL-2.0-or-later
// The platform layer on Linux and other POSIX systems.
#include "services/core/platform.h"

#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <vector>

namespace newcomer::platform {

std::string executable_path() {
    std::vector<char> buffer(65536);
    // readlink() adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

bool change_folder(const std::string& folder) {
    // An empty folder, as folder_of() gives for a bare file name, fails without a system call.
    return !folder.empty() && chdir(folder.c_str()) == 0;
}

void set_environment(const char* name, const char* value, bool replace) {
    ::setenv(name, value, replace ? 1 : 0);
}

void sleep_ms(unsigned milliseconds) {
    // 1500 ms becomes 1 s and 500,000,000 ns, which keeps the nanoseconds below one second.
    timespec request{static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1000000L};
    // A signal ends the sleep early with the time left written back to `request`, so the loop
    // sleeps only the rest.
    while (nanosleep(&request, &request) != 0 && errno == EINTR) {
    }
}

std::optional<std::int32_t> local_seconds_of_day(std::int64_t calendar_seconds) {
    const std::time_t when = static_cast<std::time_t>(calendar_seconds);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return std::nullopt;
    // 13:05:09 gives 46800 + 300 + 9 = 47109.
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

std::uint32_t monotonic_ms() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Computed in 64 bits, then cut to the low 32, so the count wraps after about 49.7 days.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

}  // namespace newcomer::platform
