// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/main_loop_pass.h"

#include "frontends/common/front_end.h"
#include "runtime/runtime.h"

namespace newcomer {

// Alternates by flipping a flag that starts false: calls 1, 3, 5 render, calls 2, 4, 6 read
// events.
bool MainLoopPass::run() {
    if (rt_.life.close_requested()) return false;
    render_pass_ = !render_pass_;
    rt_.sound.queue_step();
    if (render_pass_) {
        // An event pass leaves this untouched, so it describes the latest pass only while
        // rendered() is true.
        picture_changed_ = render();
        return true;
    }
    return events();
}

bool MainLoopPass::render() {
    if (rt_.life.autodisplay() != 1) return false;
    return front_end_.show();
}

bool MainLoopPass::events() {
    return front_end_.read();
}

}  // namespace newcomer
