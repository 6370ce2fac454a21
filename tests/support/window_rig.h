// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window side on its own, for tests and benchmarks on SDL's dummy video driver: a text
// screen with what it stands on, and the renderer that shows it (the error box's view in
// front). Nothing opens before the first renderer.display().

#include "console/text_screen/display_handoff.h"
#include "console/text_screen/text_screen.h"
#include "console/window/message_box_view.h"
#include "console/window/renderer.h"
#include "console/window/window_state.h"
#include "services/core/lifecycle.h"
#include "services/core/low_memory.h"

namespace newcomer::testing {

struct WindowRig {
    Lifecycle life;
    LowMemory cmem;
    DisplayHandoff handoff;
    TextScreen screen{life, cmem, handoff};
    WindowState window;
    MessageBoxView box{life.box};
    Renderer renderer{screen, handoff, window, box};
};

}  // namespace newcomer::testing
