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
# The release build comes first; the other builds (the site, the Windows program,
# AddressSanitizer, ThreadSanitizer, the fuzzers) are then made one after another beside the
# tests, at the lowest priority, so that
# they take only the processor time the tests leave (the whole-program tests mostly wait for the
# program); each stage of tests waits for the build it runs. A build's output goes to
# build/logs/, and is shown when the build fails.
# Ends with the time each stage took. Every build treats warnings as errors; between them they
# compile each configuration the README and the tools build (RelWithDebInfo, Debug, Release).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh

jobs=$(nproc)
# The stages of whole-program tests: most of their time goes waiting for the program, so four
# times as many run at once as there are processors (on 2 cores the release suite at -j8 keeps
# the processors about half busy); at most 16 X servers and programs at once on larger machines.
waiting_jobs=$((4 * jobs > 16 ? 16 : 4 * jobs))
started=$SECONDS
stage_started=$SECONDS
stage_name=""
timings=()
logs=$PWD/build/logs
rm -rf "$logs"
mkdir -p "$logs"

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

# --- The builds made beside the tests -------------------------------------------------------
# Each writes its output to $logs/<name>.log and, once done, its status and its time to
# $logs/<name>.done.
background() {  # background <name> <command...>
    local name=$1 began=$SECONDS status=0
    shift
    "$@" >"$logs/$name.log" 2>&1 || status=$?
    echo "$status $((SECONDS - began))" >"$logs/$name.done"
    return "$status"
}

have_fuzzers() { compgen -G "tests/fuzz/*_fuzz.cpp" >/dev/null; }

background_builds() {
    background "Browser build (site)" tools/web.sh build
    # SDL cross-built once (kept in build/windows), then the program, its zip and installer.
    background "Windows build" tools/windows.sh build
    background "AddressSanitizer + UndefinedBehaviorSanitizer build" \
        build build/asan all -DCMAKE_BUILD_TYPE=Debug -DNEWCOMER_SANITIZE=address \
        -DNEWCOMER_BENCHMARKS=OFF
    # The Release build, as the play and demo scripts make it (-O3 brings warnings of its own),
    # with the program and the demo's player; the tests without a window run in it, and the
    # program's two threads in a terminal (the terminal tests, on this build's program).
    background "ThreadSanitizer build" \
        build build/tsan "unit_tests newcomer_demo terminal_tests" -DCMAKE_BUILD_TYPE=Release \
        -DNEWCOMER_SANITIZE=thread -DNEWCOMER_BENCHMARKS=OFF
    if have_fuzzers; then
        CC=clang CXX=clang++ background "Fuzz build" build build/fuzz fuzzers \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWCOMER_FUZZ=ON -DNEWCOMER_SANITIZE=address \
            -DNEWCOMER_BENCHMARKS=OFF
    fi
}

builds_pid=""
stop_builds() {
    if [[ -n "$builds_pid" ]] && kill -0 "$builds_pid" 2>/dev/null; then
        kill -- -"$builds_pid" 2>/dev/null || true
    fi
}
trap stop_builds EXIT
# Interrupted (Ctrl+C, a CI job cancelled): the builds beside the tests end too.
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Waits for the build `name` made beside the tests; ends the run with its output if it failed.
await() {
    local name=$1 waited=$SECONDS
    until [[ -f "$logs/$name.done" ]]; do
        if ! kill -0 "$builds_pid" 2>/dev/null; then
            echo "The builds beside the tests ended before \"$name\":" >&2
            for log in "$logs"/*.log; do
                printf '\n--- %s\n' "$(basename "$log" .log)" >&2
                tail -n 100 "$log" >&2
            done
            exit 1
        fi
        sleep 1
    done
    local status took
    read -r status took <"$logs/$name.done"
    timings+=("$(printf '%5ds  %s (beside the tests)' "$took" "$name")")
    if [[ $status != 0 ]]; then
        printf '\n=== %s FAILED (status %s)\n' "$name" "$status" >&2
        tail -n 200 "$logs/$name.log" >&2
        exit 1
    fi
    printf '(%s: done, %ds, waited %ds for it)\n' "$name" "$took" $((SECONDS - waited))
}

step "Release build"
# With the browser tests' and the Windows tests' programs, which play what the browser and the
# Windows builds make later.
build build/ci all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWCOMER_BROWSER_TESTS=ON \
    -DNEWCOMER_BROWSER_SITE="$PWD/build/web" -DNEWCOMER_WINDOWS_TESTS=ON

# The other builds, beside the tests from now on: their own process group (so that a failed
# test ends them), at the lowest priority.
set -m
nice -n 19 bash -c "$(declare -f background build have_fuzzers background_builds)
    set -euo pipefail; logs='$logs' jobs='$jobs' background_builds" &
builds_pid=$!
set +m

step "Release tests"
# The browser and Windows tests come below, once the site and the Windows program are built.
ctest --test-dir build/ci --output-on-failure -j"$waiting_jobs" -LE "browser|windows"
# sdl12-compat: the SDL 1.2 that newer distributions ship, preloaded in place of the classic
# library (package libsdl1.2-compat); every whole-program test again on it, in the window and
# in the terminal.
step "Release whole-program tests on sdl12-compat"
sdl12_compat=$(dpkg -L libsdl1.2-compat | grep '/sdl12-compat/libSDL-1\.2\.so\.0$')
NEWCOMER_SDL_PRELOAD=$sdl12_compat \
    ctest --test-dir build/ci --output-on-failure -j"$waiting_jobs" -L "player|terminal"

step "Browser tests"
await "Browser build (site)"
tools/web.sh test build/ci

# The Windows program, cross-built with mingw-w64 beside the tests, played under Wine by the
# release build's whole-program tests and the Windows tests (tools/windows.sh test finds the
# build done).
step "Windows tests under Wine"
await "Windows build"
tools/windows.sh test build/ci

step "Install and Debian package"
tools/check-package.sh build/ci

step "AddressSanitizer + UndefinedBehaviorSanitizer tests"
await "AddressSanitizer + UndefinedBehaviorSanitizer build"
# As many at once as in the release build: the whole-program tests, most of this stage's time,
# mostly wait for the window. One whole game in each front end: the window's won by ear (it
# also speaks, on the narration's thread) and the terminal's; the window's other whole games
# (whole_game_variant) walk the same way to other ends of the game, and are left to the
# release build and sdl12-compat.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure -j"$waiting_jobs" -LE whole_game_variant

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan.supp"
step "ThreadSanitizer tests"
await "ThreadSanitizer build"
# A report ends the program (halt_on_error) with status 66. The unit and terminal tests: the
# whole-program tests are not built here (they run below, on this build's program), and the whole
# game won in the terminal is left out for its time (five minutes here, most of it the harness's
# tmux clients; the other terminal tests run the same two threads).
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
    ctest --test-dir build/ci --output-on-failure -j"$waiting_jobs" -L player \
    -LE "theme|whole_game_variant|time_bound|own_program"
unset TSAN_OPTIONS

if have_fuzzers; then
    step "Fuzzing"
    await "Fuzz build"
    tools/run-fuzzers.sh build/fuzz 30
fi
wait "$builds_pid"

step ""
printf '\n=== All tests passed in %ds\n' $((SECONDS - started))
printf '%s\n' "${timings[@]}"
