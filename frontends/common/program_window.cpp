// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/program_window.h"

#include <utility>

#include "runtime/runtime.h"

namespace newcomer {

// Builds the parts in member order: the renderer takes the window state and the box, the event
// pass takes the box and the renderer, so each must be declared before its user.
ProgramWindow::ProgramWindow(EventSide rt, KeyTranslation translation, StrayKeyPress stray)
    : box_(rt.life.box),
      renderer_(rt.screen, rt.handoff, window_, box_),
      events_(rt.keyboard, box_, renderer_, std::move(translation), std::move(stray)) {}

void ProgramWindow::start() {
    events_.start();
    renderer_.start();
}

}  // namespace newcomer
