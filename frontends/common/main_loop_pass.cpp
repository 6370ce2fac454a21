#include "frontends/common/main_loop_pass.h"

#include "frontends/common/program_window.h"
#include "runtime/runtime.h"

namespace newcomer {

bool MainLoopPass::run() {
    if (rt_.life.close_program.load(std::memory_order_acquire)) return false;
    render_pass_ = !render_pass_;
    rt_.sound.queue_step();
    if (render_pass_) {
        if (rt_.life.autodisplay.load(std::memory_order_relaxed) == 1) window_.renderer().display();
        return true;
    }
    return window_.events().run();
}

}  // namespace newcomer
