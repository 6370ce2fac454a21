#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Plays a whole game of NEWCOMER in a virtual display of its own (no display needed) and keeps
# what the player saw and heard: a PNG of every distinct screen, one contact sheet of them, the
# theme tune as a WAV file captured from the audio output, and five named screenshots at the
# window's full size (the title, a story page, a game under way, the win, the error report).
#
# Usage: tools/demo.sh [--update-screenshots] [FOLDER]    (without FOLDER: a new folder under /tmp)
#   --update-screenshots  also copies the five screenshots to docs/screenshots/, where the README
#                         and the AppStream metadata show them
# The folder is named at the end. JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

update=false
if [[ ${1:-} == --update-screenshots ]]; then
    update=true
    shift
fi
tools/install-packages.sh

out=${1:-$(mktemp -d "${TMPDIR:-/tmp}/newcomer-demo.XXXXXX")}
mkdir -p "$out"
out=$(cd "$out" && pwd)

cmake -S . -B build/demo -DCMAKE_BUILD_TYPE=Release -DNEWCOMER_BENCHMARKS=OFF >/dev/null
cmake --build build/demo -j"${JOBS:-$(nproc)}" --target newcomer newcomer_demo

rm -rf "$out/screens" "$out/named" "$out/screenshots"
build/demo/newcomer_demo "$out"

mogrify -format png "$out"/screens/*.ppm
rm "$out"/screens/*.ppm
# Thumbnails at a quarter of the window's size, in the order the screens were met, brought down
# to a few colours to keep the sheet small.
montage "$out"/screens/*.png -tile 10x -geometry 160x100+2+2 -background '#303030' miff:- |
    convert - +dither -colors 32 PNG8:"$out/contact-sheet.png"

# The screenshots: the game shows at most 16 colours, so a palette PNG holds each picture
# exactly, at a few kilobytes. Checked pixel for pixel against the capture.
mkdir -p "$out/screenshots"
for ppm in "$out"/named/*.ppm; do
    png="$out/screenshots/$(basename "$ppm" .ppm).png"
    convert "$ppm" -strip +dither -colors 16 -define png:bit-depth=4 -define png:color-type=3 \
        -define png:compression-level=9 "$png"
    differing=$(compare -metric AE "$ppm" "$png" null: 2>&1) || true
    [[ $differing == 0 ]] || { echo "demo: $png differs from the capture in $differing pixels" >&2; exit 1; }
done
rm -r "$out/named"
if $update; then
    mkdir -p docs/screenshots
    cp "$out"/screenshots/*.png docs/screenshots/
fi

# The device took signed 16-bit little-endian stereo frames at 22,050 Hz.
sox -t raw -r 22050 -e signed-integer -b 16 -c 2 -L "$out/theme.raw" "$out/theme.wav"
rm "$out/theme.raw"

echo "The demo is in $out: screens/*.png, contact-sheet.png, screenshots/*.png, theme.wav"
