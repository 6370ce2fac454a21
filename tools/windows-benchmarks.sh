#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows program's figures, measured under Wine here (after tools/windows.sh test, which
# leaves the program, the zip and the Linux build with its tests and Wine prefix):
#   tools/windows-benchmarks.sh [FOLDER [PROGRAM_FOLDER]]
# FOLDER: that Linux build (default build/dev); PROGRAM_FOLDER: the Windows program's folder
# (default the zip's, build/windows/newcomer-VERSION-win64), another build of it to compare.
# - the processor the program and its Wine server take while the game waits at its main menu
#   (30 s at the title screen, after 5 s to settle), and all of the prefix's Wine processes;
# - the time from the start of the process to the first picture of the title screen (the
#   whole-program start-time test, 5 runs, as tools/benchmarks.sh measures the Linux program);
# - the time from an arrow key to the picture that shows the highlight moved (the whole-program
#   key-response test), at once and after the menu has waited a while;
# - the zip's size.
# Figures, not checks: they are printed, nothing fails on them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/dev}")
version=$(sed -n 's/^project(newcomer VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
program_folder=$(realpath "${2:-build/windows/newcomer-$version-win64}")
zip=$PWD/build/windows/newcomer-$version-win64.zip
seconds=30
template=$build/wine-template
[[ -d $template && -x $build/tests/player_tests ]] ||
    { echo "run tools/windows.sh test $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# --- The processor at the main menu ---
cp -al "$template" "$work/prefix"
for reg in "$work"/prefix/*.reg; do cp --remove-destination "$template/$(basename "$reg")" "$reg"; done
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
evilwm -fn fixed >/dev/null 2>&1 &
(cd "$program_folder" && WINEPREFIX=$work/prefix WINEDEBUG=-all SDL_AUDIODRIVER=dummy \
    exec wine ./newcomer.exe >/dev/null 2>&1) &
program=$!
for _ in $(seq 300); do xdotool search --name '^Untitled$' >/dev/null 2>&1 && break; sleep 0.1; done
sleep 5
# The processes of this prefix (its Wine server among them), by their environment.
prefix_processes() {
    for environ in /proc/[0-9]*/environ; do
        { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qx "WINEPREFIX=$work/prefix" &&
            basename "$(dirname "$environ")"
    done
    return 0
}
ticks() {  # user + system clock ticks of the processes named
    local total=0
    for pid in "$@"; do
        read -r -a fields <<<"$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null)" || continue
        ((${#fields[@]} > 12)) || continue
        total=$((total + fields[11] + fields[12]))
    done
    echo "$total"
}
server=$(for pid in $(prefix_processes); do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == wineserver* ]] && echo "$pid"; done || true)
all=$(prefix_processes)
program_before=$(ticks "$program")
server_before=$(ticks $server)
all_before=$(ticks $all)
sleep "$seconds"
program_after=$(ticks "$program")
server_after=$(ticks $server)
all_after=$(ticks $all)
hz=$(getconf CLK_TCK)
percent() { awk -v t="$1" -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", t / hz / s * 100 }'; }
program_ticks=$((program_after - program_before))
server_ticks=$((server_after - server_before))
echo "Waiting at the main menu, $seconds s: the program and wineserver together" \
    "$(percent $((program_ticks + server_ticks)))% of a core (the program" \
    "$(percent "$program_ticks")%, wineserver $(percent "$server_ticks")%); every Wine process" \
    "of the prefix $(percent $((all_after - all_before)))%"

# --- Start to the title screen ---
NEWCOMER_WINE_PREFIX=$template NEWCOMER_TEST_PROGRAM=$program_folder/newcomer.exe \
    "$build/tests/player_tests" --gtest_filter='StartTime.*' --gtest_repeat=5 >"$work/title.txt"
grep -o 'title screen [0-9.]* ms after the start' "$work/title.txt" | cut -d' ' -f3 | sort -n |
    awk '{ v[NR] = $1 } END { printf "Start to the first picture of the title screen (%d runs, the wait for the clock'"'"'s next second included): median %.0f ms, min %.0f, max %.0f\n", NR, (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'

# --- An arrow key to the picture ---
NEWCOMER_WINE_PREFIX=$template NEWCOMER_TEST_PROGRAM=$program_folder/newcomer.exe \
    "$build/tests/player_tests" --gtest_filter='KeyResponse.*' >"$work/key.txt"
grep -o 'key to picture: .*' "$work/key.txt" | sed 's/^key/An arrow key/'

echo "The zip: $(stat -c %s "$zip") bytes"
