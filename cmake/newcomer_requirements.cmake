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

find_package(PkgConfig QUIET)
newcomer_require(PKG_CONFIG_FOUND "pkg-config" pkg-config play)
pkg_check_modules(SDL12 QUIET IMPORTED_TARGET sdl)
newcomer_require(SDL12_FOUND "SDL 1.2" libsdl1.2-dev play)
pkg_check_modules(SDLMIXER12 QUIET IMPORTED_TARGET SDL_mixer)
newcomer_require(SDLMIXER12_FOUND "SDL_mixer 1.2" libsdl-mixer1.2-dev play)
find_package(Threads REQUIRED)
# The icons of today's sizes are drawn from the window's icon by tools/make_icons.py.
find_package(Python3 QUIET COMPONENTS Interpreter)
newcomer_require(Python3_Interpreter_FOUND "Python 3" python3 play)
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
