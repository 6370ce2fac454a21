// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Owners for the SDL resources the window side creates. Event thread only; includes SDL.

#include <SDL.h>

#include <memory>

namespace newcomer {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct CursorFree {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};
using CursorPtr = std::unique_ptr<SDL_Cursor, CursorFree>;

}  // namespace newcomer
