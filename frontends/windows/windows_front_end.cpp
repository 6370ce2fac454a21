// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/windows/windows_front_end.h"

#include <windows.h>

#include <chrono>
#include <memory>
#include <utility>

namespace newcomer {
namespace {

// Waits up to `timeout` for a message new in this thread's queue (the window's input, posted
// and sent messages, painting); true when one came. Messages the last event pass saw but left
// in the queue wake nothing: the next pass reads them.
bool wait_for_message(std::chrono::milliseconds timeout) {
    return MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(timeout.count()), QS_ALLINPUT,
                                       0) == WAIT_OBJECT_0;
}

}  // namespace

WindowsFrontEnd::WindowsFrontEnd(EventSide rt, WindowStart start)
    : DesktopFrontEnd(rt, std::move(start)),
      pacing_(rt, {PassPacing::Clock::now, wait_for_message}) {}

Program::FrontEndChoice WindowsFrontEnd::choice(const WindowStart& start) {
    return {[&start](EventSide rt) { return std::make_unique<WindowsFrontEnd>(rt, start); },
            kEmptyKeyPoll};
}

bool WindowsFrontEnd::pace(MainLoopPass& pass) {
    return pacing_.pace(pass);
}

}  // namespace newcomer
