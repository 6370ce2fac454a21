// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/sdl_library.h"

#include <SDL.h>

namespace newcomer {
namespace {

// sdl12-compat calls itself 1.2.50 and later; the classic library ended at 1.2.15.
constexpr int kFirstSdl12CompatPatch = 50;

}  // namespace

bool runs_on_sdl12_compat() {
    const SDL_version* linked = SDL_Linked_Version();
    return linked != nullptr && linked->major == 1 && linked->minor == 2 &&
           linked->patch >= kFirstSdl12CompatPatch;
}

}  // namespace newcomer
