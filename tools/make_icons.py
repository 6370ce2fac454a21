#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the program's window icon (the 32 x 32 picture in console/window/window_icon.cpp, in
the sixteen text colours of console/text_screen/text_colours.h) as PNG files of other sizes,
for the desktop and for the browser page's web app manifest and favicon.

    python3 tools/make_icons.py OUTPUT_FOLDER SIZE...

Each SIZE gives OUTPUT_FOLDER/newcomer-SIZE.png, SIZE x SIZE pixels. The picture is scaled by
the largest whole factor that fits, each of its pixels a square of that many pixels, and
centred on black (the picture's own border colour): sharp at every size, never blended.
Python's standard library only (zlib for the PNG's compression).
"""

import pathlib
import re
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
PICTURE_SOURCE = ROOT / "console/window/window_icon.cpp"
COLOURS_SOURCE = ROOT / "console/text_screen/text_colours.h"
ICON_SIZE = 32


def read_picture():
    """The icon's rows, each a list of text colour numbers."""
    text = PICTURE_SOURCE.read_text(encoding="utf-8")
    table = re.search(r"kPicture\{(.*?)\};", text, re.S)
    if not table:
        sys.exit(f"{PICTURE_SOURCE}: no kPicture table")
    rows = re.findall(r'"([0-9A-F]+)"', table.group(1))
    if len(rows) != ICON_SIZE or any(len(row) != ICON_SIZE for row in rows):
        sys.exit(f"{PICTURE_SOURCE}: the picture is not {ICON_SIZE} x {ICON_SIZE}")
    return [[int(digit, 16) for digit in row] for row in rows]


def read_colours():
    """The sixteen text colours as (red, green, blue)."""
    text = COLOURS_SOURCE.read_text(encoding="utf-8")
    table = re.search(r"text_colours = \{(.*?)\};", text, re.S)
    values = re.findall(r"0x([0-9A-Fa-f]{6})", table.group(1)) if table else []
    if len(values) != 16:
        sys.exit(f"{COLOURS_SOURCE}: not sixteen text colours")
    return [tuple(bytes.fromhex(value)) for value in values]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(picture, colours, size):
    """A paletted PNG of `size` pixels square."""
    scale = max(1, size // ICON_SIZE)
    margin = (size - ICON_SIZE * scale) // 2
    blank = 0  # black
    lines = []
    for y in range(size):
        source_y = (y - margin) // scale
        line = bytearray([0])  # filter: none
        for x in range(size):
            source_x = (x - margin) // scale
            inside = 0 <= source_x < ICON_SIZE and 0 <= source_y < ICON_SIZE
            line.append(picture[source_y][source_x] if inside else blank)
        lines.append(bytes(line))
    header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)  # 8-bit palette indices
    palette = b"".join(bytes(rgb) for rgb in colours)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette) +
            chunk(b"IDAT", zlib.compress(b"".join(lines), 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_icons.py OUTPUT_FOLDER SIZE...")
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    picture, colours = read_picture(), read_colours()
    for size in sys.argv[2:]:
        pixels = int(size)
        if pixels < ICON_SIZE:
            sys.exit(f"{size}: smaller than the icon's {ICON_SIZE} pixels")
        (folder / f"newcomer-{pixels}.png").write_bytes(png(picture, colours, pixels))


if __name__ == "__main__":
    main()
