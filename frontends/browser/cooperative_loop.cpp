#include "frontends/browser/cooperative_loop.h"

#include <emscripten.h>

#include <algorithm>

#include "runtime/runtime.h"

namespace newcomer {
namespace {

// The main loop's pass period: 15 ms and 1 ms slept on the desktop.
constexpr std::chrono::milliseconds kPassPeriod{16};

}  // namespace

void page_sleep(std::chrono::milliseconds ms) {
    emscripten_sleep(
        static_cast<unsigned>(std::max<std::chrono::milliseconds::rep>(ms.count(), 0)));
}

void sleep_only(std::chrono::milliseconds timeout, const std::function<bool()>& woken) {
    if (!woken()) page_sleep(timeout);
}

CooperativeLoop::CooperativeLoop(Runtime& rt, ProgramWindow& window)
    : rt_(rt), pass_(rt, window), next_pass_(Clock::now()) {}

void CooperativeLoop::run_due_passes() {
    const auto now = Clock::now();
    if (stopping_ || now < next_pass_) return;
    if (!pass_.run()) {
        stopping_ = true;
        rt_.life.request_stop();
        return;
    }
    // One pass per period; after a long stretch without waits (the game at work, a page in a
    // background tab, which the browser wakes about once a second) the loop goes on from now
    // instead of catching up with a burst of passes.
    next_pass_ = std::max(next_pass_ + kPassPeriod, now);
}

void CooperativeLoop::give_way(std::chrono::milliseconds timeout,
                               const std::function<bool()>& woken) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        run_due_passes();
        const auto now = Clock::now();
        if (woken() || now >= deadline) return;
        const auto until = stopping_ ? deadline : std::min(deadline, next_pass_);
        page_sleep(std::chrono::ceil<std::chrono::milliseconds>(until - now));
    }
}

}  // namespace newcomer
