// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The shutdown's step common to every front end, once the game has ended: every file closed,
// whatever error is still pending.

namespace newcomer {

class Runtime;

// Returns the process's exit status.
int finish_shut_down(Runtime& rt);

}  // namespace newcomer
