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

# One fuzzer: its past crashes, then its corpus for the time given; what it prints goes to
# $scratch/<name>.log.
fuzz_one() {
    local name=$1
    local fuzzer="$build/tests/fuzz/$name"
    local regressions="tests/fuzz/regressions/$name"
    if [ -d "$regressions" ] && compgen -G "$regressions/*" >/dev/null; then
        "$fuzzer" -runs=0 "$regressions"/* || return
    fi
    mkdir -p "$scratch/$name"
    if [ -d "tests/fuzz/corpus/$name" ]; then cp -r "tests/fuzz/corpus/$name/." "$scratch/$name/"; fi
    local options=(-max_total_time="$seconds" -rss_limit_mb=2048
        -artifact_prefix="$build/fuzz-artifacts/")
    if [ -f "tests/fuzz/$name.dict" ]; then options+=(-dict="tests/fuzz/$name.dict"); fi
    "$fuzzer" "${options[@]}" "$scratch/$name"
}

# As many fuzzers at once as there are processors; each one's output is shown when all end.
names=()
for source in tests/fuzz/*_fuzz.cpp; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
    name=$(basename "$source" .cpp)
    (
        status=0
        fuzz_one "$name" >"$scratch/$name.log" 2>&1 || status=$?
        echo "$status" >"$scratch/$name.status"
    ) &
    names+=("$name")
done
wait
failed=0
for name in "${names[@]}"; do
    status=$(cat "$scratch/$name.status")
    printf '\n--- %s (status %s)\n' "$name" "$status"
    tail -n 40 "$scratch/$name.log"
    if [ "$status" != 0 ]; then failed=1; fi
done
exit "$failed"
