// SPDX-License-Identifier: GPL-2.0-or-later
// The program's command line and its start without a display: --help and --version answer and
// end, a bad option or value ends with the reason and status 2 before any window opens, and
// without a display the program says so in one line and ends with status 100 instead of
// falling back to drawing in the terminal; a display that cannot be opened is named.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/player_harness.h"
#include "tests/support/poll_until.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/support/x_connection.h"

namespace newcomer::testing {
namespace {

struct ProgramRun {
    ExitStatus status;
    std::string out;
    std::string err;
};

// Runs the program to its end with `args` and the environment changes given; on the SDL the
// whole run is switched to (NEWCOMER_SDL_PRELOAD).
ProgramRun run_program(std::vector<std::string> args,
                       std::vector<std::pair<std::string, std::string>> set_env,
                       std::vector<std::string> unset_env) {
    TempFolder folder;
    ProcessOptions o;
    o.argv = {ProgramOptions::default_program()};
    o.argv.insert(o.argv.end(), args.begin(), args.end());
    set_env.emplace_back("SDL_AUDIODRIVER", "dummy");
    set_env.emplace_back("XDG_CONFIG_HOME", folder.file("config"));
    set_env.emplace_back("DBUS_SESSION_BUS_ADDRESS", absent_session_bus(folder));
    set_env.emplace_back("LSAN_OPTIONS", third_party_leaks_options());
    const std::string preload = ProgramOptions::default_preload();
    if (preload.empty()) {
        unset_env.push_back("LD_PRELOAD");
    } else {
        set_env.emplace_back("LD_PRELOAD", preload);
        set_env.emplace_back("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0");
    }
    o.set_env = std::move(set_env);
    o.unset_env = std::move(unset_env);
    o.stdout_path = folder.file("out");
    o.stderr_path = folder.file("err");
    ChildProcess program(o);
    const auto status = program.wait_for_exit(std::chrono::seconds(30));
    if (!status) throw std::runtime_error("the program did not end within 30 s");
    return {*status, read_file(folder.file("out")), read_file(folder.file("err"))};
}

const std::vector<std::string> kNoDisplay{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
// How the words on a missing display end, as a pattern: what to do instead.
const std::string kPlayElsewhere =
    "; started from a terminal it plays there \\(newcomer --terminal\\), or play its browser "
    "page \\(tools/web.sh in its sources\\)\n";

TEST(CommandLine, HelpShowsTheUsageAndTheKeysOnStandardOutputAndEnds) {
    for (const char* help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        // No display needed: the program ends before it looks for one.
        const ProgramRun run = run_program({help}, {}, kNoDisplay);
        EXPECT_TRUE(run.status.success()) << run.status.describe() << run.err;
        EXPECT_TRUE(run.out.starts_with("Usage: newcomer [OPTION]...")) << run.out;
        for (const char* part :
             {"--scale N", "--aspect", "--no-aspect", "--fullscreen", "-h, --help",
              "-v, -V, --version", "settings.conf", "\nKeys:\n", "Alt+Enter", "--sc 2"}) {
            EXPECT_NE(run.out.find(part), std::string::npos) << part << " is not in:\n" << run.out;
        }
        EXPECT_EQ(run.err, "");
    }
}

TEST(CommandLine, VersionShowsTheNameAndVersionAndEnds) {
    for (const char* version : {"--version", "-v", "-V"}) {
        SCOPED_TRACE(version);
        const ProgramRun run = run_program({version}, {}, kNoDisplay);
        EXPECT_TRUE(run.status.success()) << run.status.describe() << run.err;
        EXPECT_TRUE(std::regex_match(run.out, std::regex("newcomer [0-9]+\\.[0-9]+\\.[0-9]+\n")))
            << run.out;
        EXPECT_EQ(run.err, "");
    }
}

struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    const char* reason;  // what standard error says, after "newcomer: "
};

// Named in the test list by its name.
void PrintTo(const BadCommandLine& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineRefused : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(CommandLineRefused, ShowsTheReasonAndWhereToReadMoreAndEndsWithStatusTwo) {
    const BadCommandLine& c = GetParam();
    // A display of its own, so that a window would open if the program went on.
    VirtualDisplay display(DisplaySize{1920, 1080, 24});
    const ProgramRun run = run_program(c.args, {{"DISPLAY", display.name()}}, {"SDL_VIDEODRIVER"});
    EXPECT_TRUE(run.status.exited) << run.status.describe();
    EXPECT_EQ(run.status.code, 2) << run.err;
    // The reason in one line, then a pointer to the help instead of the whole of it.
    EXPECT_EQ(run.err, std::string("newcomer: ") + c.reason +
                           "\nTry 'newcomer --help' for more information.\n");
    EXPECT_EQ(run.out, "");
    // A window the program had opened goes with its connection, which the X server closes
    // once it comes to it, possibly a moment after the program's end was seen.
    XConnection x(display.name());
    std::vector<WindowInfo> windows;
    EXPECT_TRUE(poll_until(
        [&] {
            windows = x.top_level_windows();
            return windows.empty();
        },
        std::chrono::seconds(10), Player::kPollInterval))
        << "a window is left: " << windows.size() << ", the first " << windows.front().width << "x"
        << windows.front().height << " \"" << windows.front().name << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefused,
    ::testing::Values(
        BadCommandLine{"UnknownOption", {"--big"}, "unrecognized option '--big'"},
        BadCommandLine{"UnknownShortOption", {"-x"}, "invalid option -- 'x'"},
        BadCommandLine{"EmptyName", {"--=x"}, "unrecognized option '--=x'"},
        BadCommandLine{"AmbiguousStart",
                       {"--no"},
                       "option '--no' is ambiguous; possibilities: '--no-aspect' "
                       "'--no-fullscreen' '--no-speak'"},
        BadCommandLine{
            "ScaleWithoutItsNumber", {"--scale"}, "option '--scale' requires an argument"},
        BadCommandLine{"ScaleZero",
                       {"--scale", "0"},
                       "invalid --scale '0': a whole number from 1 up is needed"},
        BadCommandLine{"ScaleInWords",
                       {"--scale=two"},
                       "invalid --scale 'two': a whole number from 1 up is needed"},
        BadCommandLine{"ScaleNegative",
                       {"--scale", "-2"},
                       "invalid --scale '-2': a whole number from 1 up is needed"},
        BadCommandLine{"ScaleFraction",
                       {"--scale=1.5"},
                       "invalid --scale '1.5': a whole number from 1 up is needed"},
        // 3 x 400 is more than the screen's 1080.
        BadCommandLine{"ScaleLargerThanTheScreen",
                       {"--scale", "3"},
                       "invalid --scale '3': the screen (1920 x 1080) holds 640 x 400 at most 2 "
                       "times"},
        BadCommandLine{
            "AspectWithAValue", {"--aspect=yes"}, "option '--aspect' doesn't allow an argument"}),
    [](const auto& param) { return std::string(param.param.name); });

// Arguments that are no options are left to the game; options among them still count.
TEST(CommandLine, ArgumentsThatAreNoOptionsDoNotStopTheStart) {
    ProgramOptions options;
    options.args = {"SAVE1", "--scale", "2", "-", "--", "--aspect"};
    PlayerHarness h(options, DisplaySize{1920, 1080, 24});
    ASSERT_TRUE(h.wait_for_window());
    // On a slow machine the window may first open for a page the game has not finished setting
    // up, and grow from there: the size it comes to is the one checked.
    std::optional<WindowInfo> info;
    poll_until(
        [&] {
            info = h.window_info();
            return info && info->width == 1280 && info->height == 800;
        },
        std::chrono::seconds(20), Player::kPollInterval);
    ASSERT_TRUE(info);
    // --scale counted; --aspect after "--" is an argument.
    EXPECT_EQ(info->width, 1280);
    EXPECT_EQ(info->height, 800);
    EXPECT_TRUE(h.close_ends_with_status_zero());
}

struct NoDisplay {
    const char* name;
    std::vector<std::pair<std::string, std::string>> set_env;
    // The whole of standard error, as one of these patterns: the classic library's and
    // sdl12-compat's, which differ in SDL's own words and in where Wayland fails.
    std::vector<std::string> said;
};

// Named in the test list by its name.
void PrintTo(const NoDisplay& c, std::ostream* out) {
    *out << c.name;
}

class WithoutADisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(WithoutADisplay, SaysWhichDisplayAndEndsWithStatus100) {
    const NoDisplay& c = GetParam();
    const ProgramRun run = run_program({}, c.set_env, kNoDisplay);
    EXPECT_TRUE(run.status.exited) << run.status.describe();
    EXPECT_EQ(run.status.code, 100) << run.err;
    // Only these lines on standard error, nothing drawn in the terminal.
    EXPECT_TRUE(std::any_of(c.said.begin(), c.said.end(), [&](const std::string& pattern) {
        return std::regex_match(run.err, std::regex(pattern));
    })) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Environments, WithoutADisplay,
    ::testing::Values(
        NoDisplay{"NeitherXNorWayland",
                  {},
                  {"newcomer: no display found: neither DISPLAY nor WAYLAND_DISPLAY is set "
                   "\\(SDL_VIDEODRIVER chooses another SDL video driver\\)" +
                   kPlayElsewhere}},
        // A Wayland display that does not exist: the classic library has no Wayland driver,
        // and sdl12-compat's cannot connect to it.
        NoDisplay{"OnlyAWaylandDisplay",
                  {{"WAYLAND_DISPLAY", "no-such-wayland"}, {"XDG_RUNTIME_DIR", "/tmp"}},
                  {"newcomer: no display found: this SDL 1.2 opens windows on an X display, and "
                   "DISPLAY is not set \\(only WAYLAND_DISPLAY\\)" +
                       kPlayElsewhere,
                   "Unable to init SDL: [^\n]+\nnewcomer: cannot open the Wayland display "
                   "'no-such-wayland' \\(WAYLAND_DISPLAY\\)\n"}},
        // An X display that no server serves: SDL's start fails, and its words do not name it.
        NoDisplay{"AnXDisplayWithNoServer",
                  {{"DISPLAY", ":9999"}},
                  {"Unable to init SDL: [^\n]+\nnewcomer: cannot open the X display ':9999' "
                   "\\(DISPLAY\\)\n"}},
        NoDisplay{"TheX11DriverChosenWithoutDisplay",
                  {{"SDL_VIDEODRIVER", "x11"}},
                  {"Unable to init SDL: [^\n]+\nnewcomer: cannot open an X display: DISPLAY is "
                   "not set\n"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace newcomer::testing
