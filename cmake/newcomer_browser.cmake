# SPDX-License-Identifier: GPL-2.0-or-later
# The browser build (emcmake cmake ...): the same layers compiled to WebAssembly with
# Emscripten, on its built-in SDL 1.2 and SDL_mixer layer. The program runs on the page's one
# thread, without pthreads, so no shared memory and no cross-origin isolation is needed: the
# site plays from any static web server. Tests and benchmarks are built by the desktop build.

set(NEWCOMER_TESTS OFF CACHE BOOL "Build the tests" FORCE)
set(NEWCOMER_BENCHMARKS OFF CACHE BOOL "Build the benchmarks (Google Benchmark)" FORCE)
# -O2: with Asyncify smaller than -Os or -Oz, and faster.
set(CMAKE_CXX_FLAGS_RELEASE "-O2" CACHE STRING "Release flags" FORCE)
set(CMAKE_C_FLAGS_RELEASE "-O2" CACHE STRING "Release flags" FORCE)

# The layer's headers and library; nothing to find.
add_library(newcomer_sdl INTERFACE)
target_compile_options(newcomer_sdl INTERFACE -sUSE_SDL=1)
target_link_options(newcomer_sdl INTERFACE -sUSE_SDL=1)

# One thread: the layers' mutexes and atomics work as they are, nothing to link.
add_library(Threads::Threads INTERFACE IMPORTED)

# The game ends its run by an exception (GameThreadExit) thrown through waits that unwind the
# stack to the browser: JavaScript-based exceptions, since WebAssembly exceptions together with
# Asyncify stop Emscripten 3.1.6's optimiser.
set(NEWCOMER_BROWSER_FLAGS -fexceptions)
