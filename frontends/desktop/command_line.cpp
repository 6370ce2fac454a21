// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/command_line.h"

#include <algorithm>
#include <array>

#include "frontends/desktop/joined_text.h"

namespace newcomer {
namespace {

enum class OptionId { scale, aspect, no_aspect, full_screen, no_full_screen, help, version };

struct OptionName {
    std::string_view name;
    OptionId id;
    bool takes_value;
};

constexpr std::array<OptionName, 7> kOptions{{
    {"scale", OptionId::scale, true},
    {"aspect", OptionId::aspect, false},
    {"no-aspect", OptionId::no_aspect, false},
    {"fullscreen", OptionId::full_screen, false},
    {"no-fullscreen", OptionId::no_full_screen, false},
    {"help", OptionId::help, false},
    {"version", OptionId::version, false},
}};

// The largest --scale that can be written: far beyond any screen, well within an int.
constexpr int kMaxScale = 1000;

std::string quoted(std::string_view s) {
    return joined({"'", s, "'"});
}

// An option named exactly, or else the only one whose name starts with `name`.
std::variant<const OptionName*, CommandLineError> find_option(std::string_view name) {
    std::vector<const OptionName*> starting;
    for (const OptionName& option : kOptions) {
        if (option.name == name) return &option;
        if (option.name.starts_with(name)) starting.push_back(&option);
    }
    if (starting.size() == 1) return starting.front();
    if (starting.empty())
        return CommandLineError{joined({"unrecognized option ", quoted(joined({"--", name}))})};
    std::string reason =
        joined({"option ", quoted(joined({"--", name})), " is ambiguous; possibilities:"});
    for (const OptionName* option : starting)
        reason += joined({" ", quoted(joined({"--", option->name}))});
    return CommandLineError{reason};
}

std::optional<int> whole_number(std::string_view text) {
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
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
        if (arg[1] != '-') {
            return CommandLineError{joined({"invalid option -- ", quoted(arg.substr(1, 1))})};
        }
        const std::string_view body = arg.substr(2);
        const std::size_t equals = body.find('=');
        const std::string_view name = body.substr(0, equals);
        const auto found = find_option(name);
        if (const auto* error = std::get_if<CommandLineError>(&found)) return *error;
        const OptionName& option = *std::get<const OptionName*>(found);
        const std::string full = joined({"--", option.name});

        std::optional<std::string_view> value;
        if (equals != std::string_view::npos) {
            if (!option.takes_value)
                return CommandLineError{
                    joined({"option ", quoted(full), " doesn't allow an argument"})};
            value = body.substr(equals + 1);
        } else if (option.takes_value) {
            if (i + 1 >= args.size())
                return CommandLineError{joined({"option ", quoted(full), " requires an argument"})};
            value = args[++i];
        }

        switch (option.id) {
            case OptionId::scale: {
                const std::optional<int> scale = whole_number(*value);
                if (!scale || *scale < 1 || *scale > kMaxScale) {
                    return CommandLineError{joined({"invalid ", full, " ", quoted(*value),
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
    return "Usage: newcomer [OPTION]... [ARGUMENT]...\n"
           "Play NEWCOMER, a 1994 PC text adventure, in a window.\n"
           "\n"
           "  --scale N        open the window N times 640 x 400 (N from 1 to what fits the\n"
           "                   screen); the window can also be resized or maximised\n"
           "  --aspect         show the picture at 4:3, as a PC monitor showed it\n"
           "                   (640 x 400 as 640 x 480)\n"
           "  --no-aspect      show the picture with square pixels (the default)\n"
           "  --fullscreen     start in full screen (Alt+Enter steps through the full-screen\n"
           "                   modes and back to the window)\n"
           "  --no-fullscreen  start in a window\n"
           "  --help           show this help and end\n"
           "  --version        show the version and end\n"
           "\n"
           "The window's size, the aspect and full screen are remembered when the program\n"
           "ends, in $XDG_CONFIG_HOME/newcomer/settings.conf (in\n"
           "~/.config/newcomer/settings.conf when XDG_CONFIG_HOME is not set); options\n"
           "override them. Other arguments are passed on to the game, which ignores them.\n";
}

std::string version_text() {
    return "newcomer " NEWCOMER_VERSION "\n";
}

}  // namespace newcomer
