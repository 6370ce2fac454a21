// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/front_end.h"

#include "frontends/common/main_loop_pass.h"
#include "services/core/platform.h"

namespace newcomer {

bool FrontEnd::pace(MainLoopPass& pass) {
    // The original program's pass timing, kept: two sleeps a pass, 15 ms and then 1 ms.
    platform::sleep_ms(15);
    platform::sleep_ms(1);
    return pass.run();
}

}  // namespace newcomer
