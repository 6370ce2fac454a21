// SPDX-License-Identifier: GPL-2.0-or-later
// The processes the whole-program tests start: output, exit status, working folder and
// environment reach the test, a tool that hangs is stopped, and a process still running when
// its owner goes is stopped with it.

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {
namespace {

using namespace std::chrono_literals;

// Signal 0 delivers nothing and only checks the pid. A failure other than ESRCH, such as EPERM,
// still means the process exists. A zombie counts as existing too, so false means it was also
// reaped.
bool process_exists(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

TEST(RunTool, CollectsOutputAndStatus) {
    const ToolResult r = run_tool({"sh", "-c", "printf 'out'; printf 'err' >&2; exit 3"}, {}, 10s);
    ASSERT_TRUE(r.status);
    EXPECT_TRUE(r.status->exited);
    EXPECT_EQ(r.status->code, 3);
    EXPECT_FALSE(r.status->success());
    EXPECT_EQ(r.out, "out");
    EXPECT_EQ(r.err, "err");
}

TEST(RunTool, LargeOutputArrivesWhole) {
    // Far more than a Linux pipe holds by default: a reader that waited for the exit before
    // reading would leave head blocked on its write.
    const ToolResult r = run_tool({"head", "-c", "3000000", "/dev/zero"}, {}, 10s);
    ASSERT_TRUE(r.status);
    EXPECT_TRUE(r.status->success());
    EXPECT_EQ(r.out.size(), 3000000u);
}

TEST(RunTool, SetsTheEnvironment) {
    const ToolResult r = run_tool({"sh", "-c", "printf '%s' \"$NEWCOMER_TEST_VALUE\""},
                                  {{"NEWCOMER_TEST_VALUE", "a b"}}, 10s);
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.out, "a b");
}

TEST(RunTool, StopsAToolThatHangs) {
    // The empty status is what tells a stopped tool from one that ended by itself.
    const ToolResult r = run_tool({"sleep", "60"}, {}, 100ms);
    EXPECT_FALSE(r.status);
}

TEST(RunTool, MissingProgramEndsWith127) {
    // 127 is the shell's status for a command not found; it arrives as an ordinary exit, not as an
    // empty status.
    const ToolResult r = run_tool({"newcomer-no-such-tool"}, {}, 10s);
    ASSERT_TRUE(r.status);
    EXPECT_EQ(r.status->code, 127);
}

TEST(ChildProcess, RunsInTheGivenFolderWithoutRemovedVariables) {
    TempFolder folder;
    ProcessOptions o;
    // pwd -P prints the path with symbolic links resolved, hence the canonical path in the
    // comparison below. The brackets show that $HOME expanded to nothing.
    o.argv = {"sh", "-c", "pwd -P; printf '[%s]' \"$HOME\" >&2"};
    o.working_folder = folder.path().string();
    o.unset_env = {"HOME"};
    o.stdout_path = folder.file("out");
    o.stderr_path = folder.file("err");
    ChildProcess p(o);
    const auto status = p.wait_for_exit(10s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->success());
    EXPECT_EQ(read_file(folder.file("out")),
              std::filesystem::canonical(folder.path()).string() + "\n");
    EXPECT_EQ(read_file(folder.file("err")), "[]");
}

TEST(ChildProcess, StoppedWhenItsOwnerGoes) {
    pid_t pid = 0;
    {
        ProcessOptions o;
        o.argv = {"sleep", "60"};
        ChildProcess p(o);
        // Copied out because the check after the block needs the pid when p is gone.
        pid = p.pid();
        EXPECT_FALSE(p.poll_exit());
        EXPECT_TRUE(process_exists(pid));
    }
    EXPECT_FALSE(process_exists(pid));  // reaped: no zombie either
}

TEST(ChildProcess, StopReportsTheSignal) {
    ProcessOptions o;
    o.argv = {"sleep", "60"};
    ChildProcess p(o);
    const ExitStatus s = p.stop();
    EXPECT_FALSE(s.exited);
    EXPECT_EQ(s.signal, SIGTERM);
    EXPECT_EQ(s.describe(), "killed by signal 15");
}

TEST(ChildProcess, HandsOverADescriptor) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ProcessOptions o;
    o.argv = {"sh", "-c", "printf 7 >&3"};
    o.pass_fd = fds[1];
    {
        // The child must start before the parent closes its write end, or there is nothing to hand
        // over. Once both are closed, a child that wrote nothing gives a read of 0 instead of a
        // hang.
        ChildProcess p(o);
        ::close(fds[1]);
        ASSERT_TRUE(p.wait_for_exit(10s));
    }
    char c = 0;
    // The byte stays in the pipe after its writer has exited.
    EXPECT_EQ(::read(fds[0], &c, 1), 1);
    EXPECT_EQ(c, '7');
    ::close(fds[0]);
}

}  // namespace
}  // namespace newcomer::testing
