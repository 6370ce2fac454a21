// SPDX-License-Identifier: GPL-2.0-or-later
// The options are read here rather than by glibc's getopt_long, with the same rules and the same
// words for what it refuses. getopt_long keeps its place in global state (optind, and where it
// is inside a group of short options), so reading a second command line in one process (each
// unit test does) needs glibc's own reset, and it reorders argv. With opterr = 0 it reports a
// refused option only as '?': it cannot say which options an abbreviation matches, while the
// refused-command-line tests pin each reason, "possibilities" included. With opterr = 1 it
// writes the reason itself, after argv[0] (a path such as /usr/games/newcomer) rather than the
// program's name.
//
// Where this reading and getopt_long could part:
// - A number is digits alone, read with std::from_chars: no blanks, no sign, nothing after the
//   last digit, and a value beyond an int is refused rather than cut down. Leading zeros count
//   for nothing, as strtol reads them: "--scale=00002" is 2 as "--scale=03" is 3.
// - "--=x" names no option. glibc (2.36) takes its empty name for the start of every option's
//   name and calls it ambiguous, listing all of them; here it is an unrecognized option, as any
//   other name that is no option's.
#include "frontends/desktop/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "frontends/desktop/desktop_system.h"
#include "frontends/desktop/joined_text.h"

namespace newcomer {
namespace {

enum class OptionId {
    scale,
    aspect,
    no_aspect,
    full_screen,
    no_full_screen,
    speak,
    no_speak,
    terminal,
    help,
    version
};

struct OptionName {
    std::string_view name;
    OptionId id;
    bool takes_value;
};

constexpr std::array<OptionName, 10> kOptions{{
    {"scale", OptionId::scale, true},
    {"aspect", OptionId::aspect, false},
    {"no-aspect", OptionId::no_aspect, false},
    {"fullscreen", OptionId::full_screen, false},
    {"no-fullscreen", OptionId::no_full_screen, false},
    {"speak", OptionId::speak, false},
    {"no-speak", OptionId::no_speak, false},
    {"terminal", OptionId::terminal, false},
    {"help", OptionId::help, false},
    {"version", OptionId::version, false},
}};

// The short forms, each the same as its long option: -h, -v and -V (both usual for a version).
struct ShortName {
    char letter;
    OptionId id;
};

constexpr std::array<ShortName, 3> kShortOptions{{
    {'h', OptionId::help},
    {'v', OptionId::version},
    {'V', OptionId::version},
}};

// The largest --scale that can be written: far beyond any screen, well within an int.
constexpr int kMaxScale = 1000;

std::string in_quotes(std::string_view s) {
    return joined({"'", s, "'"});
}

// The option `name` names, written as `arg` ("--name" or "--name=value"): the one named
// exactly, or else the only one whose name starts with `name`. The reasons quote `arg` whole,
// as getopt_long's do.
std::variant<const OptionName*, CommandLineError> find_option(std::string_view name,
                                                              std::string_view arg) {
    std::vector<const OptionName*> starting;
    for (const OptionName& option : kOptions) {
        if (option.name == name) return &option;
        if (!name.empty() && option.name.starts_with(name)) starting.push_back(&option);
    }
    if (starting.size() == 1) return starting.front();
    if (starting.empty()) return CommandLineError{joined({"unrecognized option ", in_quotes(arg)})};
    std::string reason = joined({"option ", in_quotes(arg), " is ambiguous; possibilities:"});
    for (const OptionName* option : starting)
        reason += joined({" ", in_quotes(joined({"--", option->name}))});
    return CommandLineError{reason};
}

// A whole number written in digits alone.
std::optional<int> whole_number(std::string_view text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The option of a short form: "-h" and the like. In a group ("-hv") the first letter acts,
// since each of them ends the reading.
std::variant<const OptionName*, CommandLineError> find_short_option(std::string_view arg) {
    const char letter = arg[1];
    for (const ShortName& short_name : kShortOptions) {
        if (short_name.letter != letter) continue;
        return &*std::find_if(kOptions.begin(), kOptions.end(),
                              [&](const OptionName& o) { return o.id == short_name.id; });
    }
    return CommandLineError{joined({"invalid option -- ", in_quotes(arg.substr(1, 1))})};
}

}  // namespace

std::variant<CommandLine, CommandLineError> read_command_line(std::span<const std::string> args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            line.arguments.insert(line.arguments.end(),
                                  args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            line.arguments.emplace_back(arg);
            continue;
        }
        const bool is_short = arg[1] != '-';
        const std::string_view body = is_short ? std::string_view{} : arg.substr(2);
        const std::size_t equals = is_short ? std::string_view::npos : body.find('=');
        const auto found =
            is_short ? find_short_option(arg) : find_option(body.substr(0, equals), arg);
        if (const auto* error = std::get_if<CommandLineError>(&found)) return *error;
        const OptionName& option = *std::get<const OptionName*>(found);
        const std::string full = joined({"--", option.name});

        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) {
            if (!option.takes_value)
                return CommandLineError{
                    joined({"option ", in_quotes(full), " doesn't allow an argument"})};
            value = body.substr(equals + 1);
        } else if (option.takes_value) {
            if (i + 1 >= args.size())
                return CommandLineError{
                    joined({"option ", in_quotes(full), " requires an argument"})};
            value = args[++i];
        }

        switch (option.id) {
            case OptionId::scale: {
                const std::optional<int> scale = whole_number(*value);
                if (!scale || *scale < 1 || *scale > kMaxScale) {
                    return CommandLineError{joined({"invalid ", full, " ", in_quotes(*value),
                                                    ": a whole number from 1 up is needed"})};
                }
                line.window.scale = scale;
                break;
            }
            case OptionId::aspect:
                line.window.aspect = Aspect::four_by_three;
                break;
            case OptionId::no_aspect:
                line.window.aspect = Aspect::square;
                break;
            case OptionId::full_screen:
                line.window.full_screen = true;
                break;
            case OptionId::no_full_screen:
                line.window.full_screen = false;
                break;
            case OptionId::speak:
                line.speech = true;
                break;
            case OptionId::no_speak:
                line.speech = false;
                break;
            case OptionId::terminal:
                line.terminal = true;
                break;
            case OptionId::help:
                line.action = CommandLine::Action::help;
                return line;
            case OptionId::version:
                line.action = CommandLine::Action::version;
                return line;
        }
    }
    return line;
}

std::string usage_text() {
    const desktop_system::HelpLines system = desktop_system::help_lines();
    return joined(
        {"Usage: newcomer [OPTION]... [ARGUMENT]...\n"
         "Play NEWCOMER, a 1994 PC text adventure, in a window.\n"
         "\n"
         "  --scale N            open the window N times 640 x 400 (N from 1 to what fits\n"
         "                       the screen); the window can also be resized or maximised\n"
         "  --aspect             show the picture at 4:3, as a PC monitor showed it\n"
         "                       (640 x 400 as 640 x 480)\n"
         "  --no-aspect          show the picture with square pixels (the default)\n"
         "  --fullscreen         start in full screen\n"
         "  --no-fullscreen      start in a window\n",
         system.speech_options, system.terminal_options,
         "  -h, --help           show this help and end\n"
         "  -v, -V, --version    show the version and end\n"
         "\n"
         "Any unambiguous start of an option's name will do (--sc 2 is --scale 2), and\n"
         "--scale=2 works as well.\n"
         "\n"
         "Keys:\n"
         "  arrows, 8 2 4 6      move the highlight through the options\n"
         "  Enter                choose the highlighted option\n"
         "  Escape               ask whether to quit (answer Y or N); leave the story\n"
         "  any key              turn a story page, go on at PRESS ANY KEY\n"
         "  Alt+Enter            step through the full-screen modes and back to the window\n",
         system.pause_keys, system.speech_keys, "\n", system.settings});
}

std::string try_help_text() {
    return "Try 'newcomer --help' for more information.\n";
}

std::string version_text() {
    return "newcomer " NEWCOMER_VERSION "\n";
}

}  // namespace newcomer
