#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# How much of one processor core the program uses while it waits for a key, shown in a real
# window on a virtual X display of its own, next to a yardstick: a loop that polls with
# zero-length sleeps, as a key wait that only "gives up its time slice" would.
#
# Usage: tools/idle_cpu.sh [program] [seconds] [program options...]
#   program  the newcomer executable (default: build/newcomer)
#   seconds  length of each measurement (default: 10)
#   options  passed to the program, e.g. --scale 2 for a window twice the size
#
# CPU time is the sum of the on-CPU time of every thread of the process (/proc/PID/task/*/
# schedstat, in nanoseconds) over the measurement, as a percentage of the wall time. The program
# must be waiting for a key when the window appears (the closing prompt, or the main menu).
# Target: below 1% of a core.

set -euo pipefail

program=${1:-build/newcomer}
seconds=${2:-10}
program_options=("${@:3}")
[[ -x "$program" ]] || { echo "idle_cpu: no executable at $program" >&2; exit 2; }
program=$(realpath "$program")

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
yardstick_pid=""

cleanup() {
    for pid in "$yardstick_pid" "$program_pid" "$xvfb_pid"; do
        if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Polls a command until it succeeds; gives up after `limit_s` seconds.
poll_until() {
    local limit_s=$1
    shift
    local deadline=$((SECONDS + limit_s))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Sum of the on-CPU nanoseconds of every thread of a process.
cpu_ns() {
    local total=0 ns
    for stat in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$stat" || continue
        total=$((total + ns))
    done
    echo "$total"
}

# Prints the CPU share of a running process over `seconds`, as a percentage of one core.
measure() {
    local pid=$1 start_ns end_ns start_wall end_wall
    start_ns=$(cpu_ns "$pid")
    start_wall=$(date +%s%N)
    sleep "$seconds"  # the measurement interval itself
    end_ns=$(cpu_ns "$pid")
    end_wall=$(date +%s%N)
    kill -0 "$pid" 2>/dev/null || { echo "idle_cpu: process $pid ended early" >&2; exit 1; }
    awk -v cpu=$((end_ns - start_ns)) -v wall=$((end_wall - start_wall)) \
        'BEGIN { printf "%.3f%% of one core (%.4f s CPU in %.2f s)", 100 * cpu / wall, cpu / 1e9, wall / 1e9 }'
}

# A display number nobody uses.
display=90
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
    display=$((display + 1))
done

# A full HD screen: room for the window at twice its size.
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
poll_until 30 xdpyinfo -display ":$display" || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }

# The program, waiting for a key in its window; its settings in a folder of its own.
DISPLAY=":$display" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" \
    "$program" "${program_options[@]}" >"$work/program.log" 2>&1 &
program_pid=$!
poll_until 30 env DISPLAY=":$display" xdotool search --onlyvisible --name '^Untitled$' ||
    { echo "idle_cpu: the program's window did not appear" >&2; cat "$work/program.log" >&2; exit 1; }
# Start-up (the wait for the clock's next second, the title screen drawn cell by cell) is not
# waiting: give it a few seconds before measuring.
sleep 3
program_share=$(measure "$program_pid")

# The yardstick: a poll loop that sleeps for zero time between empty polls.
cat >"$work/yardstick.cpp" <<'CPP'
#include <atomic>
#include <ctime>

int main() {
    std::atomic<bool> key_waiting{false};
    const timespec zero{0, 0};
    while (!key_waiting.load(std::memory_order_relaxed)) nanosleep(&zero, nullptr);
}
CPP
c++ -O2 -std=c++20 -o "$work/yardstick" "$work/yardstick.cpp"
"$work/yardstick" &
yardstick_pid=$!
yardstick_share=$(measure "$yardstick_pid")

echo "newcomer waiting for a key:        $program_share"
echo "yardstick, zero-length sleep poll: $yardstick_share"
echo "target: below 1% of one core"
