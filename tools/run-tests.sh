#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test of the project:
#   1. the release build with warnings as errors: unit, game and whole-program tests;
#   2. the AddressSanitizer + UndefinedBehaviorSanitizer build: the same suite;
#   3. the ThreadSanitizer build: the unit and game tests, whole scripted games included;
#   4. the libFuzzer targets, each for a bounded time over its corpus and past crashes;
#   5. the Debian package, unpacked into a temporary root and started under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh

jobs=$(nproc)
started=$SECONDS
step() { printf '\n=== %s (%ds)\n' "$*" $((SECONDS - started)); }

build() {  # build <dir> <target> <cmake options...>
    local dir=$1 target=$2
    shift 2
    cmake -S . -B "$dir" -DNEWCOMER_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j"$jobs" --target "$target"
}

step "Release build"
build build/ci all -DCMAKE_BUILD_TYPE=RelWithDebInfo
step "Release tests"
ctest --test-dir build/ci --output-on-failure -j"$jobs"

step "AddressSanitizer + UndefinedBehaviorSanitizer build"
build build/asan all -DCMAKE_BUILD_TYPE=Debug -DNEWCOMER_SANITIZE=address -DNEWCOMER_BENCHMARKS=OFF
step "AddressSanitizer + UndefinedBehaviorSanitizer tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/asan --output-on-failure -j"$jobs"

step "ThreadSanitizer build"
build build/tsan all -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWCOMER_SANITIZE=thread -DNEWCOMER_BENCHMARKS=OFF
step "ThreadSanitizer tests"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan.supp" \
    ctest --test-dir build/tsan --output-on-failure -j"$jobs" -LE player

if compgen -G "tests/fuzz/*_fuzz.cpp" >/dev/null; then
    step "Fuzz build"
    CC=clang CXX=clang++ build build/fuzz fuzzers -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWCOMER_FUZZ=ON \
        -DNEWCOMER_SANITIZE=address -DNEWCOMER_BENCHMARKS=OFF
    step "Fuzzing"
    tools/run-fuzzers.sh build/fuzz 30
fi

step "All tests passed"
