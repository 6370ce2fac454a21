// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/main_loop.h"

#include "console/window/event_pass.h"
#include "console/window/renderer.h"
#include "runtime/runtime.h"
#include "services/core/platform.h"

namespace newcomer {
namespace {

void shut_down(Runtime& rt, Renderer& renderer, const std::function<void()>& join_game_thread) {
    rt.life.request_stop();
    // The game thread ends at its next statement check or wait.
    join_game_thread();
    rt.files.sub_close(0, false);
    renderer.stop();
}

}  // namespace

int run_main_loop(Runtime& rt, Renderer& renderer, EventPass& events,
                  const std::function<void()>& join_game_thread) {
    bool render_pass = false;
    for (;;) {
        platform::sleep_ms(15);
        platform::sleep_ms(1);
        if (rt.life.close_program.load(std::memory_order_acquire)) break;
        render_pass = !render_pass;  // the first pass renders, the next handles events, ...
        rt.sound.queue_step();
        if (render_pass) {
            if (rt.life.autodisplay.load(std::memory_order_relaxed) == 1) renderer.display();
            continue;
        }
        if (!events.run()) break;
    }
    shut_down(rt, renderer, join_game_thread);
    return rt.life.exit_status.load(std::memory_order_relaxed);
}

}  // namespace newcomer
