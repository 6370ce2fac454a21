// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_front_end.h"

#include <chrono>
#include <cstdio>

#include "console/keyboard/sdl_key_numbers.h"
#include "frontends/common/main_loop_pass.h"
#include "runtime/runtime.h"
#include "services/core/exit_statuses.h"

namespace newcomer {

TerminalFrontEnd::TerminalFrontEnd(EventSide rt)
    : rt_(rt), box_(rt.life.box), routing_(rt.keyboard, box_), pacing_(PassPacing::Clock::now()) {}

std::optional<int> TerminalFrontEnd::open() {
    if (session_.open()) return std::nullopt;
    std::fputs(
        "newcomer: cannot play in the terminal: standard input and output must be a terminal "
        "that curses can use\n",
        stderr);
    return exit_status::kNoStart;
}

std::optional<int> TerminalFrontEnd::start() {
    rt_.sound.play_silence_without_device();
    screen_.emplace(rt_.screen, rt_.handoff, box_, rt_.life.box, rt_.sound, session_.charset(),
                    session_.colours());
    input_.emplace(rt_.keyboard, routing_, *screen_);
    input_->start();
    // Break (Ctrl+C) closes the program whatever is shown: a terminal has no close button. While
    // the terminal is too small for the page, no other key counts: the player cannot see what
    // the game waits for.
    routing_.add_own_key([this](KeyNumbers key) {
        if (key.sym == sdl_key::break_key) {
            rt_.keyboard.sdl_key_down(key.sym, key.unicode);
            return true;
        }
        return screen_->too_small();
    });
    pacing_ = PassPacing(PassPacing::Clock::now());
    return std::nullopt;
}

bool TerminalFrontEnd::pace(MainLoopPass& pass) {
    // What the terminal sends is read as soon as it comes, in an event pass out of turn, and
    // every pass also renders (a frame that shows nothing new costs a comparison of the page): a
    // key, Escape above all, which curses holds 25 ms itself, then waits neither for the next
    // event pass nor for the render pass after it.
    if (!pacing_.wait_for_next_pass(pass,
                                    {PassPacing::Clock::now, TerminalSession::wait_for_input}))
        return false;
    if (!pass.run()) return false;
    const bool shown = pass.rendered() ? pass.picture_changed() : pass.render();
    if (shown || !rt_.sound.queue_idle()) pacing_.busy(PassPacing::Clock::now());
    return true;
}

}  // namespace newcomer
