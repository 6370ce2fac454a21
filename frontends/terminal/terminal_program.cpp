// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_program.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "console/keyboard/sdl_key_numbers.h"
#include "console/window/message_box_view.h"
#include "frontends/common/game_start.h"
#include "frontends/common/game_thread.h"
#include "frontends/common/main_loop_pass.h"
#include "frontends/common/shut_down.h"
#include "frontends/common/startup_steps.h"
#include "frontends/terminal/pass_pacing.h"
#include "frontends/terminal/terminal_input.h"
#include "frontends/terminal/terminal_screen.h"
#include "frontends/terminal/terminal_session.h"
#include "narration/narrator.h"
#include "runtime/runtime.h"
#include "services/core/exit_statuses.h"
#include "services/core/platform.h"

namespace newcomer {
namespace {

// Without speech, the narration is kept for its menu model alone (where the highlighted option
// is, for the cursor); what it tells goes nowhere.
class UnheardNarration final : public NarrationSink {
  public:
    void tell(const Message&) override {}
};

// The terminal's side of each pass of the main loop.
class TerminalSides final : public MainLoopSides {
  public:
    TerminalSides(TerminalScreen& screen, TerminalInput& input) : screen_(screen), input_(input) {}
    bool render_pass() override { return screen_.display(); }
    bool event_pass() override { return input_.run(); }

  private:
    TerminalScreen& screen_;
    TerminalInput& input_;
};

constexpr std::uint32_t kTellScreenAgainKey = sdl_key::f1 + 1;  // F2
// A game waiting for a key is woken at once by the key (or by a stop), so its poll's backstop
// can be long: the game thread then wakes ten times a second at a menu, not sixty.
constexpr std::chrono::milliseconds kKeyPollBackstop{100};

}  // namespace

int run_terminal_program(const std::vector<std::string>& arguments, NarrationSink* speech) {
    // The program's state lives until the process exits, as the atexit hooks (SDL_Quit,
    // Mix_CloseAudio) expect.
    static Runtime rt(sdl_ticks);
    static TerminalSession session;
    if (!session.open()) {
        std::fputs(
            "newcomer: cannot play in the terminal: standard input and output must be a "
            "terminal that curses can use\n",
            stderr);
        return exit_status::kNoStart;
    }
    start_clock(rt, arguments);
    // SDL for the audio alone. Over SSH there is seldom a sound device: without one, the tunes
    // play as silence of their length and the game goes on (the window's program ends there).
    if (!start_sdl(0)) {
        session.close();
        return exit_status::kNoStart;
    }
    rt.sound.play_silence_without_device();

    static MessageBoxView box(rt.life.box);
    static UnheardNarration unheard;
    static Narrator narrator(rt, speech != nullptr ? *speech : unheard);
    static TerminalScreen screen(rt.screen, rt.handoff, box, rt.life.box, &narrator, rt.sound,
                                 session.charset(), session.colours());
    static TerminalInput input(rt.keyboard, box, screen);
    if (speech != nullptr) {
        // As in the window: F2 tells the whole screen again, and the game never sees it.
        input.set_own_key([](std::uint32_t sym) {
            if (sym != kTellScreenAgainKey) return false;
            narrator.tell_screen_again();
            return true;
        });
    }
    // As the window starts: key states, the key buffer emptied, text mode 0 (80 x 25, cleared).
    input.start();
    rt.keyboard.reset_buffer();
    rt.screen.sub_screen(0, 0, 0, 0, 0, 1);

    static GameStart game(rt, GameWaits{.give_way = {}, .empty_key_poll = kKeyPollBackstop},
                          &narrator);
    static GameThread game_thread;
    if (!game_thread.start(game)) {
        session.close();
        return exit_status::kNormal;
    }

    TerminalSides sides(screen, input);
    MainLoopPass pass(rt, sides);
    PassPacing pacing(PassPacing::Clock::now());
    bool going = true;
    do {
        // A pass every 16 ms while something happens, every 48 ms while nothing does
        // (pass_pacing.h). What the terminal sends is read as soon as it comes, in an event pass
        // out of turn, and every pass also renders (a frame that shows nothing new costs a
        // comparison of the page): a key, Escape above all, which curses holds 25 ms itself,
        // then waits neither for the next event pass nor for the render pass after it.
        const auto started = PassPacing::Clock::now();
        auto next_pass = started + pacing.interval(started);
        for (;;) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(next_pass - PassPacing::Clock::now());
            if (left.count() <= 0 || !TerminalSession::wait_for_input(left)) break;
            going = pass.events();
            if (!going) break;
            const auto now = PassPacing::Clock::now();
            pacing.busy(now);
            next_pass = PassPacing::sooner(next_pass, now);
        }
        going = going && pass.run();
        if (!going) break;
        const bool shown = pass.rendered() ? pass.picture_changed() : pass.render();
        if (shown || !rt.sound.queue_idle()) pacing.busy(PassPacing::Clock::now());
    } while (going);

    rt.life.request_stop();
    game_thread.join();
    const int status = finish_shut_down(rt);
    session.close();
    return status;
}

}  // namespace newcomer
