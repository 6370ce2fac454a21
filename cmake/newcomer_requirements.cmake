# SPDX-License-Identifier: GPL-2.0-or-later
# What the build needs, looked for before anything is built: a missing library stops the
# configuration with the name of the Debian package that brings it, instead of an error deep in
# the configure log. `bash tools/install-packages.sh play` installs what the game needs,
# `bash tools/install-packages.sh all` what the tests and benchmarks need too.

#   newcomer_require(<found variable> <what> <package> <install set> [<how to do without>])
function(newcomer_require found what package set)
    if(NOT ${found})
        set(without "")
        if(ARGC GREATER 4)
            set(without ", or configure with ${ARGV4}")
        endif()
        message(FATAL_ERROR "${what} not found. Install the Debian package ${package} "
                            "(apt-get install ${package}, or bash tools/install-packages.sh "
                            "${set})${without}.")
    endif()
endfunction()

find_package(Threads REQUIRED)
# The icons of today's sizes are drawn from the window's icon by tools/make_icons.py.
find_package(Python3 QUIET COMPONENTS Interpreter)
newcomer_require(Python3_Interpreter_FOUND "Python 3" python3 play)

if(WIN32)
    # The Windows program (tools/windows.sh): SDL 1.2 and SDL_mixer 1.2 cross-built into
    # NEWCOMER_SDL_PREFIX, linked as DLLs. The program has its own WinMain, so SDL's main glue
    # (libSDLmain, with its `main` renamed to SDL_main) is left out.
    set(sdl_prefix NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    find_path(NEWCOMER_SDL_INCLUDE SDL.h PATHS ${NEWCOMER_SDL_PREFIX}/include/SDL ${sdl_prefix})
    find_library(NEWCOMER_SDL_LIBRARY SDL PATHS ${NEWCOMER_SDL_PREFIX}/lib ${sdl_prefix})
    find_library(NEWCOMER_SDL_MIXER_LIBRARY SDL_mixer PATHS ${NEWCOMER_SDL_PREFIX}/lib ${sdl_prefix})
    add_library(newcomer_sdl_libraries INTERFACE)
    target_include_directories(newcomer_sdl_libraries SYSTEM INTERFACE ${NEWCOMER_SDL_INCLUDE})
    target_link_libraries(newcomer_sdl_libraries INTERFACE ${NEWCOMER_SDL_MIXER_LIBRARY}
                                                           ${NEWCOMER_SDL_LIBRARY})
    if(NEWCOMER_TESTS OR NEWCOMER_BENCHMARKS)
        message(FATAL_ERROR "The Windows program is built without tests and benchmarks "
                            "(-DNEWCOMER_TESTS=OFF -DNEWCOMER_BENCHMARKS=OFF): they run on "
                            "Linux, against it (tools/windows.sh test).")
    endif()
    return()
endif()

find_package(PkgConfig QUIET)
newcomer_require(PKG_CONFIG_FOUND "pkg-config" pkg-config play)
pkg_check_modules(SDL12 QUIET IMPORTED_TARGET sdl)
newcomer_require(SDL12_FOUND "SDL 1.2" libsdl1.2-dev play)
pkg_check_modules(SDLMIXER12 QUIET IMPORTED_TARGET SDL_mixer)
newcomer_require(SDLMIXER12_FOUND "SDL_mixer 1.2" libsdl-mixer1.2-dev play)
add_library(newcomer_sdl_libraries INTERFACE)
target_link_libraries(newcomer_sdl_libraries INTERFACE PkgConfig::SDLMIXER12 PkgConfig::SDL12)
# The terminal front end (newcomer --terminal) draws with the wide-character ncurses.
set(CURSES_NEED_NCURSES TRUE)
set(CURSES_NEED_WIDE TRUE)
find_package(Curses QUIET)
newcomer_require(CURSES_FOUND "ncursesw" libncurses-dev play)

if(NEWCOMER_TESTS)
    find_package(GTest QUIET)
    newcomer_require(GTest_FOUND "GoogleTest, which the tests need," libgtest-dev all
                     "-DNEWCOMER_TESTS=OFF to build no tests")
    # The whole-program tests talk to their X server through Xlib.
    pkg_check_modules(NEWCOMER_XLIB QUIET x11)
    newcomer_require(NEWCOMER_XLIB_FOUND "Xlib, which the tests need," libx11-dev all
                     "-DNEWCOMER_TESTS=OFF to build no tests")
endif()
if(NEWCOMER_BENCHMARKS)
    find_package(benchmark QUIET)
    newcomer_require(benchmark_FOUND "Google Benchmark, which the benchmarks need,"
                     libbenchmark-dev all "-DNEWCOMER_BENCHMARKS=OFF to build no benchmarks")
endif()
