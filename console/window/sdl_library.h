// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Which SDL 1.2 the program runs on: the classic library, or sdl12-compat (the SDL 1.2
// interface over SDL 2, the one newer distributions ship). Where the two differ, the program
// asks. Any thread; before SDL starts too.

namespace newcomer {

bool runs_on_sdl12_compat();

}  // namespace newcomer
