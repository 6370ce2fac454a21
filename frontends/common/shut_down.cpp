// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/shut_down.h"

#include "frontends/common/program_window.h"
#include "runtime/runtime.h"

namespace newcomer {

// The form with a window runs the windowless one first, so the files are closed and the status
// read before the renderer stops.
int finish_shut_down(Runtime& rt, ProgramWindow& window) {
    const int status = finish_shut_down(rt);
    window.renderer().stop();
    return status;
}

int finish_shut_down(Runtime& rt) {
    rt.files.close_all();
    return rt.life.exit_status.load(std::memory_order_relaxed);
}

}  // namespace newcomer
