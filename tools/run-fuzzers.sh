#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs every fuzzer of a fuzz build for a bounded time: first over the inputs that once crashed
# it (they must pass now), then over a scratch copy of its seed corpus.
#   tools/run-fuzzers.sh <fuzz build dir> <seconds per fuzzer>
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$build/fuzz-artifacts"  # a crashing input is kept here, to be added to regressions/
for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    fuzzer="$build/tests/fuzz/$name"
    regressions="tests/fuzz/regressions/$name"
    if [ -d "$regressions" ] && compgen -G "$regressions/*" >/dev/null; then
        "$fuzzer" -runs=0 "$regressions"/*
    fi
    mkdir -p "$scratch/$name"
    if [ -d "tests/fuzz/corpus/$name" ]; then cp -r "tests/fuzz/corpus/$name/." "$scratch/$name/"; fi
    options=(-max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$build/fuzz-artifacts/")
    if [ -f "tests/fuzz/$name.dict" ]; then options+=(-dict="tests/fuzz/$name.dict"); fi
    "$fuzzer" "${options[@]}" "$scratch/$name"
done
