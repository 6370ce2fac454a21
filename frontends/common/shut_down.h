// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The last steps of the shutdown, once the game has ended: every file closed, the pointer
// hidden and freed.

namespace newcomer {

class Runtime;
class ProgramWindow;

// Returns the process's exit status.
int finish_shut_down(Runtime& rt, ProgramWindow& window);

}  // namespace newcomer
