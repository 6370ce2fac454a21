// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program played in a tmux pane through the same Player as the window: keys sent with
// send-keys, the picture the page the pane shows (terminal_page.h), drawn as the window would
// draw it, so that GameScript and Walkthrough play the terminal as they play the window.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/player.h"
#include "tests/support/tmux_pane.h"

namespace newcomer::testing {

class TerminalPlayer final : public Player {
  public:
    explicit TerminalPlayer(const TerminalOptions& options) : pane_(options) {}

    TmuxPane& pane() { return pane_; }

    // The page of the last capture, when `picture` is its picture: the cells are known, and
    // reading them back from the pixels would only cost time.
    std::optional<DecodedScreen> decode(const Picture& picture,
                                        Layout layout = Layout::any) const override;

    std::optional<ExitStatus> wait_for_exit(
        std::chrono::milliseconds timeout = std::chrono::seconds(10)) override;
    // What the pane shows: the program's standard error comes out there once it ends.
    std::string program_output() const override;

  protected:
    // X's key names as tmux's ("Return" is "Enter", "space" "Space").
    void send_keys(std::string_view names) override;
    Picture capture_picture() override;
    std::optional<ExitStatus> program_end() override;
    std::string_view picture_name() const override { return "pane"; }

  private:
    // Mutable: reading the pane for a report changes nothing of it.
    mutable TmuxPane pane_;
    // The last capture of the pane, its page and the page's picture: most captures find the
    // pane as it was.
    std::string last_capture_;
    std::optional<DecodedScreen> last_page_;
    Picture last_picture_;
};

}  // namespace newcomer::testing
