// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/wait_board.h"

namespace newcomer {

WaitState WaitBoard::read() const {
    std::lock_guard lock(mutex_);
    return state_;
}

}  // namespace newcomer
