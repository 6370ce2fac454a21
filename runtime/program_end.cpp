// SPDX-License-Identifier: GPL-2.0-or-later
#include "runtime/program_end.h"

#include "runtime/runtime.h"

namespace newcomer {

void sub_end(GameSide rt) {
    rt.files.sub_close(0, false);

    // The closing prompt goes on the last row of the page shown in the window, in a scrolling
    // window of that row alone, so printing the empty line blanks it.
    rt.screen.show_write_page();
    img_struct& page = rt.screen.write_page();
    const auto last_row = static_cast<std::int16_t>(page.rows);
    page.view_top = last_row;
    page.view_bottom = last_row;
    page.cursor_row.store(last_row, std::memory_order_relaxed);
    page.cursor_col.store(1, std::memory_order_relaxed);
    page.wrap_pending = 0;
    // Only a key pressed while the prompt is shown counts. The keys typed before it are
    // dropped at once, before it shows: a wait for more (as a key poll makes) would drop a key
    // typed just after the prompt appeared too.
    rt.keys.discard_typed_keys();
    rt.screen.sub_print("", true);
    rt.screen.sub_print("Press any key to continue", false);
    rt.life.set_autodisplay(1);
    for (;;) {
        rt.life.stop_point();
        if (!rt.keys.func_inkey().empty()) break;
    }
    rt.life.request_close();
    rt.life.end();
}

}  // namespace newcomer
