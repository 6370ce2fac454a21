// SPDX-License-Identifier: GPL-2.0-or-later
// tools/play.sh hands its arguments to the program it starts, each unchanged: run in a copy of
// the tools folder where installing and building do nothing and the program only lists what it
// was given.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

// Writes an executable script `name` under `root`.
void write_script(const TempFolder& root, const std::string& name, const std::string& text) {
    fs::create_directories((root.path() / name).parent_path());
    root.write(name, text);
    fs::permissions(root.path() / name, fs::perms::owner_all);
}

TEST(PlayScript, PassesItsArgumentsToTheProgramUnchanged) {
    TempFolder root;
    fs::create_directories(root.path() / "tools");
    fs::copy_file(fs::path(NEWCOMER_SOURCE_DIR) / "tools" / "play.sh",
                  root.path() / "tools" / "play.sh");
    write_script(root, "tools/install-packages.sh", "#!/bin/sh\nexit 0\n");
    write_script(root, "bin/cmake", "#!/bin/sh\nexit 0\n");
    write_script(root, "build/release/newcomer",
                 "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n");
    const std::string path = root.file("bin") + ":" + std::getenv("PATH");

    const struct {
        std::vector<std::string> args;
        const char* given;  // what the program lists
    } cases[] = {
        {{}, ""},
        {{"--scale", "2"}, "[--scale]\n[2]\n"},
        {{"--aspect", "two words", "", "*"}, "[--aspect]\n[two words]\n[]\n[*]\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {"bash", root.file("tools/play.sh")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ToolResult run = run_tool(argv, {{"PATH", path}}, std::chrono::seconds(60));
        ASSERT_TRUE(run.status) << "play.sh did not end";
        EXPECT_TRUE(run.status->success()) << run.status->describe() << run.err;
        EXPECT_EQ(run.out, c.given);
    }
}

}  // namespace
}  // namespace newcomer::testing
