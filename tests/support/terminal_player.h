// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program played in a tmux pane through the same Player as the window: keys sent with
// send-keys, the picture the page the pane shows (terminal_page.h), drawn as the window would
// draw it, so that GameScript and Walkthrough play the terminal as they play the window.
//
// Heard waits: the program speaks (--speak) to a stand-in speech server of the player's own, and
// a key goes as soon as the narration has told what the game's wait asks for (spoken_asks.h)
// instead of once the pane has settled.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/player.h"
#include "tests/support/speech_server.h"
#include "tests/support/tmux_pane.h"

namespace newcomer::testing {

class TerminalPlayer final : public Player {
  public:
    enum class Waits { seen, heard };

    // With Waits::heard, the program speaks to the player's speech server (options get --speak
    // and SPEECHD_ADDRESS) and the game's waits are heard.
    explicit TerminalPlayer(const TerminalOptions& options, Waits waits = Waits::seen);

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
    // Heard waits: the number of messages told so far, and whether the last asks the player.
    std::optional<GameWait> game_wait() override;

  private:
    std::unique_ptr<SpeechServer> speech_;  // before the pane: it must listen when the program
                                            // starts
    // Mutable: reading the pane for a report changes nothing of it.
    mutable TmuxPane pane_;
    // The last capture of the pane, its page and the page's picture: most captures find the
    // pane as it was.
    std::string last_capture_;
    std::optional<DecodedScreen> last_page_;
    Picture last_picture_;
};

}  // namespace newcomer::testing
