// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The Windows program's front end: the desktop's window (desktop_front_end.h), with the same
// options, keys, window, scaling, full screen, error box, exit statuses and settings, and a main
// loop of Windows' own: between its passes it waits on the thread's message queue, where the
// window's input comes, rather than sleeping twice a pass (queue_pacing.h).

#include <chrono>

#include "frontends/common/program.h"
#include "frontends/desktop/desktop_front_end.h"
#include "frontends/windows/queue_pacing.h"
#include "runtime/runtime_sides.h"

namespace newcomer {

class WindowsFrontEnd final : public DesktopFrontEnd {
  public:
    // A game waiting for a key is woken at once by the key (or by a stop), so its poll's
    // backstop can be long: the game thread then wakes ten times a second at a menu, not sixty.
    static constexpr std::chrono::milliseconds kEmptyKeyPoll{100};

    WindowsFrontEnd(EventSide rt, WindowStart start);

    // The launcher's choice for the window (launcher.h): this front end, with its key poll.
    static Program::FrontEndChoice choice(const WindowStart& start);

    // A pass every 16 ms while something happens, every 48 ms once nothing has for a second;
    // the window's messages read the moment they come.
    bool pace(MainLoopPass& pass) override;

  private:
    QueuePacing pacing_;
};

}  // namespace newcomer
