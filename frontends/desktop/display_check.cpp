// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/display_check.h"

namespace newcomer {
namespace {

bool set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

}  // namespace

DisplayChoice choose_display(const char* video_driver, const char* x_display,
                             const char* wayland_display, bool sdl12_compat) {
    if (set(video_driver)) return {true, "", ""};
    if (set(x_display)) return {true, "x11", ""};
    if (set(wayland_display)) {
        if (sdl12_compat) return {true, "wayland", ""};
        return {false, "",
                "no display found: this SDL 1.2 opens windows on an X display, and DISPLAY is "
                "not set (only WAYLAND_DISPLAY)"};
    }
    return {false, "",
            "no display found: neither DISPLAY nor WAYLAND_DISPLAY is set (SDL_VIDEODRIVER "
            "chooses another SDL video driver)"};
}

}  // namespace newcomer
