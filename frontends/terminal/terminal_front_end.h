// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game played in the terminal the program was started from (front_end.h): the same runtime
// and game as the window's, the page written as terminal cells, keys read from the terminal, SDL
// started for its audio alone. Two threads, as in the window: the game on its own, the main loop
// on the program's thread, waiting on the terminal's input between its passes.

#include <chrono>
#include <optional>

#include "console/window/key_routing.h"
#include "console/window/message_box_view.h"
#include "frontends/common/front_end.h"
#include "frontends/common/pass_pacing.h"
#include "frontends/terminal/terminal_input.h"
#include "frontends/terminal/terminal_screen.h"
#include "frontends/terminal/terminal_session.h"
#include "runtime/runtime_sides.h"

namespace newcomer {

class TerminalFrontEnd final : public FrontEnd {
  public:
    // A game waiting for a key is woken at once by the key (or by a stop), so its poll's
    // backstop can be long: the game thread then wakes ten times a second at a menu, not sixty.
    static constexpr std::chrono::milliseconds kEmptyKeyPoll{100};

    explicit TerminalFrontEnd(EventSide rt);

    // Takes the terminal over; without a terminal on standard input and output, says so on
    // standard error (status 100).
    std::optional<int> open() override;
    std::uint32_t sdl_subsystems() const override { return 0; }
    // Over SSH there is seldom a sound device: without one, the tunes play as silence of their
    // length and the game goes on (the window's program ends there). The keyboard takes over
    // the terminal's key states.
    std::optional<int> start() override;
    // The cursor rests on the highlighted option of a menu.
    bool reads_wait_state() const override { return true; }
    void watch(Narrator& narrator) override { screen_->follow(narrator); }
    KeyRouting& key_routing() override { return routing_; }

    bool show() override { return screen_->display(); }
    bool read() override { return input_->run(); }
    // A pass every 16 ms while something happens, every 48 ms while nothing does
    // (frontends/common/pass_pacing.h); what the terminal sends is read as soon as it comes.
    bool pace(MainLoopPass& pass) override;

    // Gives the terminal back as it was; what standard error held is written out then.
    void end() override { session_.close(); }

  private:
    EventSide rt_;
    TerminalSession session_;
    MessageBoxView box_;
    KeyRouting routing_;
    std::optional<TerminalScreen> screen_;  // from start(), once the terminal is known
    std::optional<TerminalInput> input_;
    PassPacing pacing_;
};

}  // namespace newcomer
