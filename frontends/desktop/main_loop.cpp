// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/main_loop.h"

#include "frontends/common/main_loop_pass.h"
#include "frontends/common/program_window.h"
#include "frontends/common/shut_down.h"
#include "runtime/runtime.h"
#include "services/core/platform.h"

namespace newcomer {

int run_main_loop(Runtime& rt, ProgramWindow& window,
                  const std::function<void()>& join_game_thread) {
    MainLoopPass pass(rt, window);
    do {
        // The original program's pass timing, kept: two sleeps a pass, 15 ms and then 1 ms, each
        // at least as long as asked, so a pass takes about 16 ms.
        platform::sleep_ms(15);
        platform::sleep_ms(1);
    } while (pass.run());

    rt.life.request_stop();
    // The game thread ends at its next statement check or wait.
    join_game_thread();
    return finish_shut_down(rt, window);
}

}  // namespace newcomer
