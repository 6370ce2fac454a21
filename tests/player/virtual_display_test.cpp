// SPDX-License-Identifier: GPL-2.0-or-later
// The private X servers of the whole-program tests: each test gets its own display, and the
// server is gone when the test's display object goes.

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>

#include "tests/support/virtual_display.h"
#include "tests/support/x_connection.h"

namespace newcomer::testing {
namespace {

TEST(VirtualDisplay, ServersSideBySideHaveTheirOwnDisplaysAndStopWithTheirOwners) {
    pid_t first_pid = 0, second_pid = 0;
    {
        VirtualDisplay first;
        VirtualDisplay second(DisplaySize{800, 600, 24});
        first_pid = first.server_pid();
        second_pid = second.server_pid();
        EXPECT_NE(first.name(), second.name());

        XConnection to_second(second.name());
        const auto windows = to_second.top_level_windows();
        EXPECT_TRUE(windows.empty()) << "a fresh server has no windows";
    }
    for (const pid_t pid : {first_pid, second_pid}) {
        EXPECT_EQ(::kill(pid, 0), -1);
        EXPECT_EQ(errno, ESRCH) << "server " << pid << " still exists";
    }
}

}  // namespace
}  // namespace newcomer::testing
