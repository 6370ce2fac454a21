// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The last steps of the shutdown, once the game has ended: every file closed, whatever error
// is still pending, and the window's pointer hidden and freed.

namespace newcomer {

class Runtime;
class ProgramWindow;

// Both return the process's exit status.
int finish_shut_down(Runtime& rt, ProgramWindow& window);
// A front end without a window.
int finish_shut_down(Runtime& rt);

}  // namespace newcomer
