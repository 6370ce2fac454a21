// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/terminal_player.h"

#include <map>
#include <sstream>

#include "tests/support/poll_until.h"
#include "tests/support/spoken_asks.h"
#include "tests/support/terminal_page.h"

namespace newcomer::testing {
namespace {

// Plays a program in a tmux pane: key names are translated for send-keys, each capture is turned
// into a page and its picture, and the program's end is read from the shell's status.
// capture_picture() keeps the last capture with its page and picture, and decode() relies on them
// to return cells without reading pixels. With heard waits, the speech server's messages tell
// game_wait() what the program is waiting for.
std::string tmux_key(const std::string& x_name) {
    static const std::map<std::string, std::string> kNames{
        {"Return", "Enter"}, {"space", "Space"}, {"BackSpace", "BSpace"}, {"Tab", "Tab"}};
    const auto found = kNames.find(x_name);
    return found == kNames.end() ? x_name : found->second;
}

ExitStatus exited_with(int status) {
    ExitStatus end;
    // The shell around the program says 128 and the number of a signal that ended it.
    if (status > 128) {
        // A status of 139 gives signal 11; 128 itself still counts as an exit code.
        end.signal = status - 128;
    } else {
        end.exited = true;
        end.code = status;
    }
    return end;
}

// The options with the program speaking to `speech`, if there is one.
TerminalOptions speaking_to(TerminalOptions options, const SpeechServer* speech) {
    if (speech != nullptr) {
        options.arguments.emplace_back("--speak");
        options.environment.emplace_back("SPEECHD_ADDRESS", speech->address());
    }
    return options;
}

}  // namespace

TerminalPlayer::TerminalPlayer(const TerminalOptions& options, Waits waits)
    : speech_(waits == Waits::heard ? std::make_unique<SpeechServer>() : nullptr),
      pane_(speaking_to(options, speech_.get())) {}

std::optional<Player::GameWait> TerminalPlayer::game_wait() {
    if (!speech_) return std::nullopt;
    const std::vector<Message> said = speech_->said();
    GameWait wait;
    // The server only ever adds messages, so the number grows even when the same prompt is told
    // twice, which sets a new wait apart from the old one.
    wait.number = static_cast<double>(said.size());
    wait.for_player = !said.empty() && asks_the_player(said.back().text);
    return wait;
}

void TerminalPlayer::send_keys(std::string_view names) {
    std::istringstream words{std::string(names)};
    std::string name;
    // Names are split at white space and sent one by one in order: "Up Return" sends Up, then
    // Enter.
    while (words >> name)
        pane_.keys({tmux_key(name)});
}

Picture TerminalPlayer::capture_picture() {
    std::string captured = pane_.capture();
    // Page and picture depend on the captured text alone, so equal text lets both be reused
    // without parsing or drawing again.
    if (captured != last_capture_) {
        last_capture_ = std::move(captured);
        last_page_ = terminal_page(parse_capture(last_capture_));
        // A pane too short for a page gives an empty picture, not the previous one.
        last_picture_ = last_page_ ? page_picture(*last_page_) : Picture{};
    }
    return last_picture_;
}

std::optional<DecodedScreen> TerminalPlayer::decode(const Picture& picture, Layout layout) const {
    const bool fits = layout == Layout::any ||
                      (last_page_ && last_page_->cols() == (layout == Layout::cols80 ? 80 : 40));
    // The kept page answers only for the picture drawn from it and for a layout with its column
    // count; an older picture, or 80 columns asked of a 40-column page, is read from the pixels.
    if (last_page_ && fits && picture == last_picture_) return last_page_;
    return Player::decode(picture, layout);
}

std::optional<ExitStatus> TerminalPlayer::program_end() {
    const std::optional<int> status = pane_.exit_status();
    if (!status) return std::nullopt;
    return exited_with(*status);
}

std::optional<ExitStatus> TerminalPlayer::wait_for_exit(std::chrono::milliseconds timeout) {
    std::optional<ExitStatus> end;
    // The condition stores what it polls, so `end` holds the status that ended the wait, or
    // nothing after a timeout.
    poll_until([&] { return (end = program_end()).has_value(); }, timeout,
               std::chrono::milliseconds(50));
    return end;
}

std::string TerminalPlayer::program_output() const {
    return pane_.text();
}

}  // namespace newcomer::testing
