// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/browser/page_front_end.h"

#include <SDL.h>
#include <emscripten.h>

#include "frontends/browser/browser_keys.h"

namespace newcomer {

PageFrontEnd::PageFrontEnd(EventSide rt) : rt_(rt), window_(rt, browser_key_numbers) {}

std::uint32_t PageFrontEnd::sdl_subsystems() const {
    return SDL_INIT_VIDEO;
}

std::optional<int> PageFrontEnd::start() {
    // The SDL layer copies the screen's pixels (kept in the program's memory) to the canvas when
    // the screen is unlocked. The window writes what changed into them, opaque
    // (channel_order.h), so the layer need neither read the canvas back when the screen is
    // locked nor make its pixels opaque.
    EM_ASM({
        SDL.defaults.discardOnLock = true;
        SDL.defaults.opaqueFrontBuffer = false;
    });
    window_.start();
    loop_.emplace(rt_, *this, window_);
    return std::nullopt;
}

GiveWay PageFrontEnd::give_way() {
    return [this](std::chrono::milliseconds timeout, const std::function<bool()>& woken) {
        wait_in_page(timeout, woken);
    };
}

void PageFrontEnd::wait_in_page(std::chrono::milliseconds timeout,
                                const std::function<bool()>& woken) {
    // The clock's first wait comes before the window, when no pass can run yet.
    if (!loop_) {
        sleep_only(timeout, woken);
        return;
    }
    // Each wait has what the narration copied at it told once the page is idle.
    if (narrator_ != nullptr) page_narration_.give_way(*narrator_);
    loop_->give_way(timeout, woken);
}

}  // namespace newcomer
