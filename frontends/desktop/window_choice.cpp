// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/window_choice.h"

#include <algorithm>

#include "frontends/desktop/joined_text.h"

namespace newcomer {
namespace {

// The most times the picture's shown size fits the screen; at least 1, and any number when the
// screen's size is unknown.
int room_for(PixelSize desktop, PixelSize picture, Aspect aspect) {
    if (desktop.empty()) return kMaxSavedSide;
    return std::max(1, largest_scale(desktop, picture, aspect));
}

}  // namespace

std::variant<WindowSettings, WindowChoiceError> choose_window(
    const WindowOptions& options, const std::optional<SavedWindow>& saved, PixelSize desktop,
    PixelSize picture) {
    WindowSettings chosen;
    chosen.aspect = options.aspect.value_or(saved ? saved->aspect : Aspect::square);
    chosen.full_screen = options.full_screen.value_or(saved && saved->full_screen);

    if (options.scale) {
        const int room = room_for(desktop, picture, chosen.aspect);
        if (*options.scale > room) {
            const PixelSize one = shown_size(picture, chosen.aspect);
            return WindowChoiceError{
                joined({"invalid --scale '", std::to_string(*options.scale), "': the screen (",
                        std::to_string(desktop.width), " x ", std::to_string(desktop.height),
                        ") holds ", std::to_string(one.width), " x ", std::to_string(one.height),
                        " at most ", std::to_string(room), " times"})};
        }
        chosen.scale = *options.scale;
        return chosen;
    }
    if (!saved) return chosen;
    if (saved->aspect != chosen.aspect) {
        // The remembered size was of the other shape: keep how many times the picture it held.
        chosen.scale = std::min(std::max(1, largest_scale(saved->size, picture, saved->aspect)),
                                room_for(desktop, picture, chosen.aspect));
        return chosen;
    }
    chosen.size = saved->size;
    if (!desktop.empty()) {
        chosen.size = {std::min(chosen.size.width, desktop.width),
                       std::min(chosen.size.height, desktop.height)};
    }
    // The window is never smaller than the picture's shown size, whatever the file says.
    chosen.size = at_least_shown_size(chosen.size, picture, chosen.aspect);
    return chosen;
}

std::optional<SavedWindow> window_to_save(const WindowSettings& settings) {
    if (settings.size.empty()) return std::nullopt;
    return SavedWindow{settings.size, settings.aspect, settings.full_screen};
}

}  // namespace newcomer
