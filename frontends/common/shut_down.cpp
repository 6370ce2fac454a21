// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/shut_down.h"

#include "frontends/common/program_window.h"
#include "runtime/runtime.h"

namespace newcomer {

int finish_shut_down(Runtime& rt, ProgramWindow& window) {
    rt.files.sub_close(0, false);
    window.renderer().stop();
    return rt.life.exit_status.load(std::memory_order_relaxed);
}

}  // namespace newcomer
