// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whether there is a display to open the window on. Left to itself, SDL 1.2 falls back from a
// missing X display to drivers that draw in the terminal, and waits there for keys it never
// gets; the program ends instead, saying so.

#include <string>

namespace newcomer {

struct DisplayChoice {
    bool found = false;
    std::string video_driver;  // the SDL video driver to ask for; empty: as the user chose
    std::string problem;       // why there is none, one line
    // What to add when SDL cannot start its video there, which SDL's own words do not say
    // ("cannot open the X display ':1' (DISPLAY)"); empty for a driver of the user's that
    // opens no display.
    std::string cannot_open;
};

// From the environment: SDL_VIDEODRIVER (a choice of the user's, always followed), DISPLAY and
// WAYLAND_DISPLAY (null or empty when unset). An X display is opened by SDL's X11 driver. A
// Wayland display alone serves only on sdl12-compat, whose SDL 2 has a Wayland driver.
DisplayChoice choose_display(const char* video_driver, const char* x_display,
                             const char* wayland_display, bool sdl12_compat);

}  // namespace newcomer
