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

struct RWopsClose {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsClose>;

}  // namespace newcomer
