// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/windows/queue_pacing.h"

#include <utility>

#include "frontends/common/main_loop_pass.h"
#include "runtime/runtime.h"

namespace newcomer {

QueuePacing::QueuePacing(EventSide rt, PassPacing::Waits waits)
    : rt_(rt), waits_(std::move(waits)), pacing_(waits_.now()) {}

bool QueuePacing::pace(MainLoopPass& pass) {
    const bool quiet = pacing_.quiet(waits_.now());
    if (!pacing_.wait_for_next_pass(pass, waits_)) return false;
    if (!pass.run()) return false;
    bool shown = pass.rendered() && pass.picture_changed();
    // At the slow pace, and in the pass that ends it, the event turns render too.
    if (quiet && !pass.rendered()) shown = pass.render();
    if (shown || !rt_.sound.queue_idle() || rt_.handoff.requested()) pacing_.busy(waits_.now());
    return true;
}

}  // namespace newcomer
