#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the program's window icon (console/window/window_icon.cpp, drawn as tools/make_icons.py
draws it) as a Windows icon file, for the Windows program's resources: Explorer, the task bar,
Alt+Tab and the Start menu take their pictures from it.

    python3 tools/make_windows_icon.py OUTPUT.ico

The file holds the picture at 16, 32, 48, 64 and 256 pixels, each a 32-bit PNG (as icon files
may hold since Windows Vista): whole multiples of the 32 x 32 picture, centred on black, and at
16 pixels every second pixel of it, so that no size is blended.
"""

import pathlib
import struct
import sys
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_icons  # noqa: E402  (the picture, its colours, the PNG chunks)

SIZES = (16, 32, 48, 64, 256)


def halved(picture):
    """Every second pixel of every second row: the 32 x 32 picture at 16 x 16."""
    return [row[1::2] for row in picture[1::2]]


def rgba_png(picture, colours, size):
    """A PNG of `size` pixels square in red, green, blue and alpha (opaque), the picture scaled
    by the largest whole factor that fits and centred on black."""
    side = len(picture)
    scale = max(1, size // side)
    margin = (size - side * scale) // 2
    lines = []
    for y in range(size):
        line = bytearray([0])  # filter: none
        for x in range(size):
            source_x, source_y = (x - margin) // scale, (y - margin) // scale
            inside = 0 <= source_x < side and 0 <= source_y < side
            line += bytes(colours[picture[source_y][source_x] if inside else 0]) + b"\xff"
        lines.append(bytes(line))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8 bits a channel, RGBA
    return (b"\x89PNG\r\n\x1a\n" + make_icons.chunk(b"IHDR", header) +
            make_icons.chunk(b"IDAT", zlib.compress(b"".join(lines), 9)) +
            make_icons.chunk(b"IEND", b""))


def png_of_size(picture, colours, size):
    return rgba_png(picture if size >= len(picture) else halved(picture), colours, size)


def icon_file(images):
    """An ICONDIR, its entries and the images after them."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        side = 0 if size >= 256 else size  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        data += image
        offset += len(image)
    return header + entries + data


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_windows_icon.py OUTPUT.ico")
    picture, colours = make_icons.read_picture(), make_icons.read_colours()
    images = [(size, png_of_size(picture, colours, size)) for size in SIZES]
    output = pathlib.Path(sys.argv[1])
    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_bytes(icon_file(images))


if __name__ == "__main__":
    main()
