// SPDX-License-Identifier: GPL-2.0-or-later
// The desktop program's command line read as getopt_long reads it: options anywhere, "--opt N"
// and "--opt=N", unambiguous starts of names, "--" ending the options; and what it refuses.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "frontends/desktop/command_line.h"

namespace newcomer {
namespace {

using Action = CommandLine::Action;

struct Accepted {
    std::vector<std::string> args;
    Action action;
    WindowOptions window;
    std::vector<std::string> arguments;
    std::optional<bool> speech = {};
    bool terminal = false;
};

TEST(CommandLineReading, OptionsAreTakenAndTheRestLeftAsArguments) {
    const Accepted cases[] = {
        {{}, Action::play, {}, {}},
        {{"--scale", "2"}, Action::play, {2, {}, {}}, {}},
        {{"--scale=3"}, Action::play, {3, {}, {}}, {}},
        {{"--scale=03"}, Action::play, {3, {}, {}}, {}},
        // Leading zeros count for nothing, however many.
        {{"--scale=00002"}, Action::play, {2, {}, {}}, {}},
        {{"--scale", "000000000000000000004"}, Action::play, {4, {}, {}}, {}},
        {{"--aspect"}, Action::play, {{}, Aspect::four_by_three, {}}, {}},
        {{"--aspect", "--no-aspect"}, Action::play, {{}, Aspect::square, {}}, {}},
        {{"--fullscreen"}, Action::play, {{}, {}, true}, {}},
        {{"--no-fullscreen"}, Action::play, {{}, {}, false}, {}},
        // Starts of names that only one option has.
        {{"--sc", "2", "--asp", "--full"}, Action::play, {2, Aspect::four_by_three, true}, {}},
        {{"--no-a"}, Action::play, {{}, Aspect::square, {}}, {}},
        // Arguments anywhere; "-" is one; after "--" everything is.
        {{"SAVE", "--scale", "2", "-", "X"}, Action::play, {2, {}, {}}, {"SAVE", "-", "X"}},
        {{"--", "--aspect", "--bogus"}, Action::play, {}, {"--aspect", "--bogus"}},
        // The last of an option given twice counts.
        {{"--scale=2", "--scale", "4"}, Action::play, {4, {}, {}}, {}},
        // --help and --version act at once, whatever follows.
        {{"--help", "--bogus"}, Action::help, {}, {}},
        {{"--aspect", "--version", "--scale"},
         Action::version,
         {{}, Aspect::four_by_three, {}},
         {}},
        {{"--he"}, Action::help, {}, {}},
        // The short forms, which act at once as well; in a group the first letter does.
        {{"-h"}, Action::help, {}, {}},
        {{"-v"}, Action::version, {}, {}},
        {{"-V"}, Action::version, {}, {}},
        {{"--scale", "2", "-h", "--bogus"}, Action::help, {2, {}, {}}, {}},
        {{"-vh"}, Action::version, {}, {}},
        {{"-hx"}, Action::help, {}, {}},
        // Speech, apart from the window; the last word counts.
        {{"--speak"}, Action::play, {}, {}, true},
        {{"--speak", "--no-speak"}, Action::play, {}, {}, false},
        {{"--no-sp", "--spe"}, Action::play, {}, {}, true},
        // The terminal instead of a window.
        {{"--terminal"}, Action::play, {}, {}, {}, true},
        {{"--term", "X"}, Action::play, {}, {"X"}, {}, true},
    };
    for (const Accepted& c : cases) {
        std::string named;
        for (const std::string& arg : c.args)
            named += arg + " ";
        const auto read = read_command_line(c.args);
        ASSERT_TRUE(std::holds_alternative<CommandLine>(read))
            << named << ": " << std::get<CommandLineError>(read).reason;
        const CommandLine& line = std::get<CommandLine>(read);
        EXPECT_EQ(line.action, c.action) << named;
        EXPECT_EQ(line.window, c.window) << named;
        EXPECT_EQ(line.arguments, c.arguments) << named;
        EXPECT_EQ(line.speech, c.speech) << named;
        EXPECT_EQ(line.terminal, c.terminal) << named;
    }
}

TEST(CommandLineReading, RefusedWithTheReason) {
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--big"}, "unrecognized option '--big'"},
        {{"-s"}, "invalid option -- 's'"},
        {{"-H"}, "invalid option -- 'H'"},
        {{"-xh"}, "invalid option -- 'x'"},
        // An empty name names no option; the reasons quote the argument whole.
        {{"--=x"}, "unrecognized option '--=x'"},
        {{"--="}, "unrecognized option '--='"},
        {{"--big=1"}, "unrecognized option '--big=1'"},
        {{"--no=1"},
         "option '--no=1' is ambiguous; possibilities: '--no-aspect' '--no-fullscreen' "
         "'--no-speak'"},
        {{"-"}, nullptr},  // an argument, not an option
        {{"--no"},
         "option '--no' is ambiguous; possibilities: '--no-aspect' '--no-fullscreen' "
         "'--no-speak'"},
        {{"--s"}, "option '--s' is ambiguous; possibilities: '--scale' '--speak'"},
        {{"--scale"}, "option '--scale' requires an argument"},
        {{"--scale="}, "invalid --scale '': a whole number from 1 up is needed"},
        {{"--scale", "0"}, "invalid --scale '0': a whole number from 1 up is needed"},
        {{"--scale", "-1"}, "invalid --scale '-1': a whole number from 1 up is needed"},
        {{"--scale", "+2"}, "invalid --scale '+2': a whole number from 1 up is needed"},
        {{"--scale", " 2"}, "invalid --scale ' 2': a whole number from 1 up is needed"},
        {{"--scale", "2x"}, "invalid --scale '2x': a whole number from 1 up is needed"},
        {{"--scale", "1001"}, "invalid --scale '1001': a whole number from 1 up is needed"},
        {{"--scale", "99999999999"},
         "invalid --scale '99999999999': a whole number from 1 up is needed"},
        {{"--scale", "2147483648"},
         "invalid --scale '2147483648': a whole number from 1 up is needed"},
        {{"--scale", "-0"}, "invalid --scale '-0': a whole number from 1 up is needed"},
        {{"--scale", "0x2"}, "invalid --scale '0x2': a whole number from 1 up is needed"},
        {{"--scale", "2 "}, "invalid --scale '2 ': a whole number from 1 up is needed"},
        {{"--fullscreen=no"}, "option '--fullscreen' doesn't allow an argument"},
        {{"--help=me"}, "option '--help' doesn't allow an argument"},
        // An error before --help is reported; the options are read in order.
        {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
    };
    for (const auto& c : cases) {
        const auto read = read_command_line(c.args);
        if (c.reason == nullptr) {
            EXPECT_TRUE(std::holds_alternative<CommandLine>(read)) << c.args[0];
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(read)) << c.args[0];
        EXPECT_EQ(std::get<CommandLineError>(read).reason, c.reason);
    }
}

TEST(CommandLineReading, UsageNamesEveryOptionTheKeysAndTheSettingsFile) {
    const std::string usage = usage_text();
    for (const char* part :
         {"Usage: newcomer [OPTION]... [ARGUMENT]...", "--scale N", "--aspect", "--no-aspect",
          "--fullscreen", "--no-fullscreen", "--terminal", "-h, --help", "-v, -V, --version",
          "$XDG_CONFIG_HOME/newcomer/settings.conf", "~/.config/newcomer/settings.conf"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    // The game's keys, each at the start of a line of the list that follows "Keys:".
    const std::size_t keys = usage.find("\nKeys:\n");
    ASSERT_NE(keys, std::string::npos) << usage;
    for (const char* key :
         {"arrows, 8 2 4 6", "Enter", "Escape", "any key", "Alt+Enter", "Pause", "Ctrl+Pause"}) {
        EXPECT_NE(usage.find(std::string("\n  ") + key + " ", keys), std::string::npos) << key;
    }
    // Every line fits an 80-column terminal.
    for (std::size_t start = 0, end; start < usage.size(); start = end + 1) {
        end = usage.find('\n', start);
        EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
    }
}

}  // namespace
}  // namespace newcomer
