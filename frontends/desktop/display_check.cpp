// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/display_check.h"

#include <string_view>

#include "frontends/desktop/joined_text.h"

namespace newcomer {
namespace {

// What a player without a window can do instead.
constexpr std::string_view kPlayElsewhere =
    "; started from a terminal it plays there (newcomer --terminal), or play its browser page "
    "(tools/web.sh in its sources)";

// Null and "" both count as unset, so an empty DISPLAY= is treated like no DISPLAY at all.
bool set(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// What to say when SDL's `driver` cannot open its display, named by DISPLAY or WAYLAND_DISPLAY
// (null or empty when unset); empty for a driver that opens neither.
std::string cannot_open(std::string_view driver, const char* x_display,
                        const char* wayland_display) {
    const bool x = driver == "x11";
    if (!x && driver != "wayland") return "";
    const char* value = x ? x_display : wayland_display;
    const std::string_view variable = x ? "DISPLAY" : "WAYLAND_DISPLAY";
    // Returning here also keeps a null `value` out of the joined text below, where it would become
    // a string_view.
    if (!set(value))
        return joined(
            {"cannot open ", x ? "an X" : "a Wayland", " display: ", variable, " is not set"});
    return joined(
        {"cannot open the ", x ? "X" : "Wayland", " display '", value, "' (", variable, ")"});
}

}  // namespace

DisplayChoice choose_display(const char* video_driver, const char* x_display,
                             const char* wayland_display, bool sdl12_compat) {
    if (set(video_driver))
        return {true, "", "", cannot_open(video_driver, x_display, wayland_display)};
    if (set(x_display)) return {true, "x11", "", cannot_open("x11", x_display, nullptr)};
    if (set(wayland_display)) {
        if (sdl12_compat)
            return {true, "wayland", "", cannot_open("wayland", nullptr, wayland_display)};
        return {false, "",
                joined({"no display found: this SDL 1.2 opens windows on an X display, and "
                        "DISPLAY is not set (only WAYLAND_DISPLAY)",
                        kPlayElsewhere}),
                ""};
    }
    return {false, "",
            joined({"no display found: neither DISPLAY nor WAYLAND_DISPLAY is set (SDL_VIDEODRIVER "
                    "chooses another SDL video driver)",
                    kPlayElsewhere}),
            ""};
}

}  // namespace newcomer
