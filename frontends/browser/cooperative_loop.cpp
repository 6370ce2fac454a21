// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/browser/cooperative_loop.h"

#include <emscripten.h>

#include <algorithm>

#include "frontends/common/program_window.h"
#include "runtime/runtime.h"

// page_waits.js: sleeps up to `ms` milliseconds, ended early by the player's input (a key, the
// mouse, the page's focus or visibility); returns 1 when input ended it.
extern "C" int newcomer_sleep_until_input(int ms);

namespace newcomer {
namespace {

// The main loop's pass period: 15 ms and 1 ms slept on the desktop.
constexpr std::chrono::milliseconds kPassPeriod{16};
// Render passes in a row without a new picture before the passes rest: more than a blink
// phase (8 frames) and a cursor phase (4), so a page that blinks or shows the cursor keeps
// its frames.
constexpr int kRestAfterUnchangedFrames = 9;

int whole_ms(std::chrono::steady_clock::duration span) {
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(
        std::chrono::ceil<std::chrono::milliseconds>(span).count(), 0));
}

}  // namespace

void page_sleep(std::chrono::milliseconds ms) {
    emscripten_sleep(
        static_cast<unsigned>(std::max<std::chrono::milliseconds::rep>(ms.count(), 0)));
}

void sleep_only(std::chrono::milliseconds timeout, const std::function<bool()>& woken) {
    if (!woken()) page_sleep(timeout);
}

CooperativeLoop::CooperativeLoop(EventSide rt, FrontEnd& front_end, ProgramWindow& window)
    : rt_(rt), window_(window), pass_(rt, front_end), next_pass_(Clock::now()) {}

bool CooperativeLoop::nothing_pending() const {
    return !window_.events().events_waiting() && rt_.sound.queue_idle() &&
           !rt_.handoff.requested() && !rt_.life.close_requested();
}

void CooperativeLoop::wake() {
    resting_ = false;
    unchanged_frames_ = 0;
    next_pass_ = Clock::now();
}

void CooperativeLoop::stop() {
    stopping_ = true;
    resting_ = false;
    rt_.life.request_stop();
}

void CooperativeLoop::run_due_pass() {
    const auto now = Clock::now();
    if (stopping_ || now < next_pass_) return;
    const bool events_waiting = window_.events().events_waiting();
    if (!pass_.run()) {
        stop();
        return;
    }
    if (events_waiting || (pass_.rendered() && pass_.picture_changed())) {
        unchanged_frames_ = 0;
    } else if (pass_.rendered()) {
        ++unchanged_frames_;
    }
    resting_ = unchanged_frames_ >= kRestAfterUnchangedFrames && nothing_pending();
    // One pass per period; after a long stretch without waits (the game at work, a page in a
    // background tab, which the browser wakes about once a second) the loop goes on from now
    // instead of catching up with a burst of passes.
    next_pass_ = std::max(next_pass_ + kPassPeriod, now);
}

void CooperativeLoop::give_way(std::chrono::milliseconds timeout,
                               const std::function<bool()>& woken) {
    // The game has run since the last wait: whatever it did wakes the passes.
    if (resting_ && (!nothing_pending() || pass_.render())) wake();
    if (!resting_) run_due_pass();
    if (woken()) return;

    const auto now = Clock::now();
    if (resting_) {
        if (newcomer_sleep_until_input(whole_ms(timeout)) != 0) {
            // The player did something: the event pass now, then passes in turn again.
            wake();
            if (!pass_.events()) stop();
            next_pass_ = Clock::now() + kPassPeriod;
        }
        return;
    }
    // One sleep, up to the next pass or the end of the wait, whichever comes first. Every wait
    // of the game is a loop that waits again until what it waits for has happened, so waking
    // early costs nothing, while each sleep costs the page a wake-up.
    const auto until = stopping_ ? now + timeout : std::min(now + timeout, next_pass_);
    page_sleep(std::chrono::milliseconds(whole_ms(until - now)));
    run_due_pass();
}

}  // namespace newcomer
