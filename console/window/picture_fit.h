// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where the page's picture goes in a window or full-screen mode: as large as fits with its shape
// kept, centred, black bars on the rest. Its shape is its own (square pixels) or, on request,
// the 4:3 a PC monitor gave every mode (640 x 400 shown as 640 x 480). SDL-free.

#include "console/window/pixel_target.h"

namespace newcomer {

enum class Aspect {
    square,        // every picture pixel square
    four_by_three  // the picture stretched to 4:3, as a PC monitor showed it
};

// The picture's size once given its shape, before any scaling: itself, or as wide and 3/4 of
// its width high. At least 1 x 1 for a picture that is not empty.
PixelSize shown_size(PixelSize picture, Aspect aspect);

// The largest rectangle of the picture's shape inside `area`, centred (halves rounded down).
// Empty when either size is.
PixelRect fit_picture(PixelSize area, PixelSize picture, Aspect aspect);

// The largest whole N for which N times the shown size fits `area`: 0 when not even 1 does.
int largest_scale(PixelSize area, PixelSize picture, Aspect aspect);

// A window's size, each side grown to at least the picture's shown size (640 x 400, or 640 x 480
// at 4:3): the smallest window the program keeps. Smaller, the picture would lose whole rows and
// columns of pixels, and the 8-pixel glyphs of the 80-column error report their strokes.
PixelSize at_least_shown_size(PixelSize window, PixelSize picture, Aspect aspect);

}  // namespace newcomer
