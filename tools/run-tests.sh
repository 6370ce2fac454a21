#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs what is missing, then builds and runs every test of the project:
#   1. the release build (RelWithDebInfo): unit, game and whole-program tests, and the
#      whole-program tests once more on sdl12-compat (the SDL 1.2 interface over SDL 2);
#   1b. the browser build (tools/web.sh) and its tests, the page played in headless Chromium;
#   1c. the Windows build (tools/windows.sh) and its tests, the program played under Wine;
#   2. the install and the Debian package: the game unpacked from it and started under Xvfb;
#   3. the AddressSanitizer + UndefinedBehaviorSanitizer build (Debug): the same suite, with one
#      whole game in each front end (the other whole games walk the same way to other ends);
#   4. the ThreadSanitizer build (Release): the unit and game tests, whole scripted games included,
#      then the two-thread program itself in its window, through the whole-program tests;
#   5. the libFuzzer targets, each for a bounded time over its corpus and past crashes.
# Ends with the time each stage took. Every build treats warnings as errors; between them they
# compile each configuration the README and the tools build (RelWithDebInfo, Debug, Release).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh

jobs=$(nproc)
started=$SECONDS
stage_started=$SECONDS
stage_name=""
timings=()

# Closes the stage that runs and opens the next one.
step() {
    if [[ -n "$stage_name" ]]; then
        timings+=("$(printf '%5ds  %s' $((SECONDS - stage_started)) "$stage_name")")
    fi
    stage_name=$*
    stage_started=$SECONDS
    [[ -n "$stage_name" ]] && printf '\n=== %s (%ds)\n' "$stage_name" $((SECONDS - started))
    return 0
}

# The test builds keep line tables only (-g1): enough for every stack a sanitizer or a crash
# prints, at half the build time of full debug information.
build() {  # build <dir> "<target>..." <cmake options...>
    local dir=$1 targets=$2
    shift 2
    cmake -S . -B "$dir" -DNEWCOMER_WERROR=ON -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG -g1" "$@" >/dev/null
    # shellcheck disable=SC2086  # one or more target names
    cmake --build "$dir" -j"$jobs" --target $targets
}

step "Release build"
build build/ci all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWCOMER_BROWSER_TESTS=OFF
step "Release tests"
# The whole-program tests spend most of their time waiting for the window to show what they
# expect, so twice as many run at once as there are processors.
ctest --test-dir build/ci --output-on-failure -j"$((2 * jobs))"
# sdl12-compat: the SDL 1.2 that newer distributions ship, preloaded in place of the classic
# library (package libsdl1.2-compat); every whole-program test again on it, in the window and
# in the terminal.
step "Release whole-program tests on sdl12-compat"
sdl12_compat=$(dpkg -L libsdl1.2-compat | grep '/sdl12-compat/libSDL-1\.2\.so\.0$')
NEWCOMER_SDL_PRELOAD=$sdl12_compat \
    ctest --test-dir build/ci --output-on-failure -j"$((2 * jobs))" -L "player|terminal"

# The browser tests join the release build (tools/web.sh test turns them on there).
step "Browser build"
tools/web.sh build
step "Browser tests"
tools/web.sh test build/ci

# The Windows program, cross-built with mingw-w64 (SDL cross-built once, kept in build/windows),
# played under Wine by the release build's whole-program tests and the Windows tests.
step "Windows build and tests under Wine"
tools/windows.sh test build/ci

step "Install and Debian package"
tools/check-package.sh build/ci

step "AddressSanitizer + UndefinedBehaviorSanitizer build"
build build/asan all -DCMAKE_BUILD_TYPE=Debug -DNEWCOMER_SANITIZE=address -DNEWCOMER_BENCHMARKS=OFF
step "AddressSanitizer + UndefinedBehaviorSanitizer tests"
# Twice as many at once as there are processors, as in the release build: the whole-program
# tests, most of this stage's time, mostly wait for the window.
# One whole game in each front end: the window's won by ear (it also speaks, on the narration's
# thread) and the terminal's; the window's other whole games (whole_game_variant) walk the same
# way to other ends of the game, and are left to the release build and sdl12-compat.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure -j"$((2 * jobs))" -LE whole_game_variant

# The Release build, as the play and demo scripts make it (-O3 brings warnings of its own), with
# the program and the demo's player; the tests without a window run in it, and the program's two
# threads in a terminal (the terminal tests, on this build's program). A report ends the
# program (halt_on_error) with status 66.
step "ThreadSanitizer build"
build build/tsan "unit_tests newcomer_demo terminal_tests" -DCMAKE_BUILD_TYPE=Release \
    -DNEWCOMER_SANITIZE=thread -DNEWCOMER_BENCHMARKS=OFF
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan.supp"
step "ThreadSanitizer tests"
# The unit and terminal tests: the whole-program tests are not built here (they run below, on this
# build's program), and the whole game won in the terminal is left out for its time (five minutes
# here, most of it the harness's tmux clients; the other terminal tests run the same two threads).
ctest --test-dir build/tsan --output-on-failure -j"$jobs" -L "unit|terminal" -LE whole_game
# The two threads of the real program, this build's, in its window under Xvfb, played by the
# release build's whole-program tests (the harness itself needs no race detection, and runs
# several times faster without it). The harness fails a test whose program wrote a sanitizer
# report, also one written as it shut down. Every whole-program test runs but those that wait
# for the theme tune, for their time (the tone queue's sharing is covered by the scripted games
# above), the window's whole games but the one won by ear (whole_game_variant, as in the
# AddressSanitizer stage), the start-time test, whose bound is for a program without race
# detection (time_bound), and the open-files test, which plays a probe build of its own
# (own_program).
step "ThreadSanitizer whole-program tests"
NEWCOMER_TEST_PROGRAM=$PWD/build/tsan/newcomer \
    ctest --test-dir build/ci --output-on-failure -j"$((2 * jobs))" -L player \
    -LE "theme|whole_game_variant|time_bound|own_program"
unset TSAN_OPTIONS

if compgen -G "tests/fuzz/*_fuzz.cpp" >/dev/null; then
    step "Fuzz build"
    CC=clang CXX=clang++ build build/fuzz fuzzers -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DNEWCOMER_FUZZ=ON -DNEWCOMER_SANITIZE=address -DNEWCOMER_BENCHMARKS=OFF
    step "Fuzzing"
    tools/run-fuzzers.sh build/fuzz 30
fi

step ""
printf '\n=== All tests passed in %ds\n' $((SECONDS - started))
printf '%s\n' "${timings[@]}"
