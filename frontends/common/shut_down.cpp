// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/shut_down.h"

#include "runtime/runtime.h"

namespace newcomer {

// Closes the files first, then reads the exit status as it stands afterwards.
int finish_shut_down(Runtime& rt) {
    rt.files.close_all();
    return rt.life.exit_status();
}

}  // namespace newcomer
