#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes the program's two code-page-437 glyph sets as C++ tables.

  console/window/glyphs_8x16.cpp  charset8x16, the 8 x 16 set, from Debian's console font
                                  /usr/share/consolefonts/default8x16.psf.gz
  console/window/glyphs_8x8.cpp   charset8x8, the 8 x 8 set, from Debian's console font
                                  /usr/share/consolefonts/cp865-8x8.psf.gz, with the three
                                  glyphs where code page 865 differs from 437 drawn here

Both fonts come from package console-data, whose copyright file puts its fonts under the GNU
GPL version 2.0; the tables made from them carry that licence (GPL-2.0-only), which the
GPL-2.0-or-later program may include. The three glyphs drawn below are the program's own.

Both tables hold one byte per pixel (0 background, 1 foreground), row by row, left to right,
256 glyphs in code-page-437 order. The build does not run this script; run it again from the top
of the repository (needs package console-data) and commit its output when a source font changes:

    /usr/bin/python3 tools/make_glyphs.py
"""

import gzip
import pathlib
import struct
import sys

FONT_8X16 = pathlib.Path("/usr/share/consolefonts/default8x16.psf.gz")
FONT_8X8 = pathlib.Path("/usr/share/consolefonts/cp865-8x8.psf.gz")
FONT_PACKAGE = "package console-data, GPL-2.0-only"
ROOT = pathlib.Path(__file__).resolve().parent.parent

PSF1_MAGIC = b"\x36\x04"
PSF1_MODE_512 = 0x01
PSF1_MODE_HAS_TABLE = 0x02

# Code page 437 positions 0-31 and 127 show graphics on the PC screen; Python's cp437 codec maps
# them to control characters, so these come from the standard CP437 graphics table. Position 0
# is the blank NUL glyph.
CP437_GRAPHICS = {
    0x00: 0x0000, 0x01: 0x263A, 0x02: 0x263B, 0x03: 0x2665, 0x04: 0x2666, 0x05: 0x2663,
    0x06: 0x2660, 0x07: 0x2022, 0x08: 0x25D8, 0x09: 0x25CB, 0x0A: 0x25D9, 0x0B: 0x2642,
    0x0C: 0x2640, 0x0D: 0x266A, 0x0E: 0x266B, 0x0F: 0x263C, 0x10: 0x25BA, 0x11: 0x25C4,
    0x12: 0x2195, 0x13: 0x203C, 0x14: 0x00B6, 0x15: 0x00A7, 0x16: 0x25AC, 0x17: 0x21A8,
    0x18: 0x2191, 0x19: 0x2193, 0x1A: 0x2192, 0x1B: 0x2190, 0x1C: 0x221F, 0x1D: 0x2194,
    0x1E: 0x25B2, 0x1F: 0x25BC, 0x7F: 0x2302,
}

# Code page 865 (Nordic) is code page 437 but for three positions: it has o with stroke,
# O with stroke and the currency sign where 437 has these three characters. They are drawn
# here, in the weight of the 8 x 8 font (two-pixel-wide strokes, the bottom row left free).
CP437_GLYPHS_8X8 = {
    0x9B: (  # 155, cent sign
        "...##...",
        "...##...",
        ".######.",
        "##......",
        "##......",
        ".######.",
        "...##...",
        "...##...",
    ),
    0x9D: (  # 157, yen sign
        ".##..##.",
        ".##..##.",
        "..####..",
        ".######.",
        "...##...",
        ".######.",
        "...##...",
        "........",
    ),
    0xAF: (  # 175, right-pointing double angle quotation mark, the mirror of 174
        "........",
        "##..##..",
        ".##..##.",
        "..##..##",
        ".##..##.",
        "##..##..",
        "........",
        "........",
    ),
}
CP865_DIFFERS_FROM_437 = {0x9B: 0x00F8, 0x9D: 0x00D8, 0xAF: 0x00A4}


def cp437_to_unicode(position):
    if position in CP437_GRAPHICS:
        return CP437_GRAPHICS[position]
    return ord(bytes([position]).decode("cp437"))


def fail(message):
    sys.exit("make_glyphs.py: " + message)


def read_psf1(path, height):
    """The first 256 glyphs of a PSF1 console font as pixels, and its Unicode table (empty when
    the font has none)."""
    data = gzip.open(path).read()
    if data[:2] != PSF1_MAGIC:
        fail(f"{path} is not a PSF1 font")
    mode, font_height = data[2], data[3]
    if font_height != height:
        fail(f"{path} has {font_height}-pixel glyphs, expected {height}")
    count = 512 if mode & PSF1_MODE_512 else 256
    bitmaps = data[4:4 + count * height]
    unicode_of = {}
    if mode & PSF1_MODE_HAS_TABLE:
        table = data[4 + count * height:]
        glyph, offset, current = 0, 0, []
        while offset + 2 <= len(table) and glyph < count:
            (value,) = struct.unpack_from("<H", table, offset)
            offset += 2
            if value == 0xFFFF:
                unicode_of[glyph] = current
                glyph, current = glyph + 1, []
            elif value != 0xFFFE:
                current.append(value)
    pixels = []
    for glyph in range(256):
        for row in range(height):
            byte = bitmaps[glyph * height + row]
            pixels.extend(1 if byte & (0x80 >> x) else 0 for x in range(8))
    return pixels, unicode_of


def check_cp437_order(path, unicode_of):
    """A font with a Unicode table must be in code-page-437 order: the table says which
    character each glyph shows."""
    if not unicode_of:
        fail(f"{path} has no Unicode table to check its order against")
    for position in range(1, 256):  # position 0 is blank in any order
        expected = cp437_to_unicode(position)
        if expected not in unicode_of.get(position, []):
            fail(f"glyph {position} of {path} is not U+{expected:04X}: not code page 437")


def replace_cp865_glyphs(pixels):
    """Code page 865 order to 437: the three glyphs that differ are replaced by ours. Checks
    first that the font really shows 865's characters there (each is a ring or slashed ring,
    so it has lit pixels left and right of the middle on its middle row)."""
    for position, drawing in CP437_GLYPHS_8X8.items():
        start = position * 64
        if len(drawing) != 8 or any(len(row) != 8 or set(row) - {".", "#"} for row in drawing):
            fail(f"the drawing of glyph {position} is not 8 x 8 pixels of '.' and '#'")
        middle = pixels[start + 3 * 8:start + 4 * 8]
        if not (any(middle[:3]) and any(middle[5:])):
            fail(f"glyph {position} of {FONT_8X8} does not look like "
                 f"U+{CP865_DIFFERS_FROM_437[position]:04X} of code page 865")
        pixels[start:start + 64] = [1 if c == "#" else 0 for row in drawing for c in row]


def show(pixels, width, height, position):
    start = position * width * height
    return [
        "".join("#" if pixels[start + row * width + x] else "." for x in range(width))
        for row in range(height)
    ]


def check_known_glyphs(pixels, width, height, source):
    """Spot checks that the table is in code-page-437 order: 65 is "A", 201 the double-line top
    left corner (a line from the right edge turning down to the bottom edge), 219 a full block."""
    a = show(pixels, width, height, 65)
    if not any("#" in row for row in a) or any(row[-1] == "#" for row in a):
        fail(f"{source}: glyph 65 does not look like 'A'")
    corner = show(pixels, width, height, 201)
    if len(corner[-1].replace(".", " ").split()) != 2 or corner[-1].startswith("#"):
        fail(f"{source}: glyph 201 does not reach the bottom edge with two lines")
    if not any(row.endswith("#") for row in corner) or any(row.startswith("#") for row in corner):
        fail(f"{source}: glyph 201 is not a top-left corner")
    if any("." in row for row in show(pixels, width, height, 219)):
        fail(f"{source}: glyph 219 is not a full block")


def write_table(path, name, pixels, width, height, sources):
    glyph_size = width * height
    lines = [
        "// SPDX-License-Identifier: GPL-2.0-only",
        "// generated by tools/make_glyphs.py, do not edit",
    ]
    lines += [f"// {line}" for line in sources]
    lines += [
        f"// {name}: 256 code-page-437 glyphs of {width} x {height} pixels, one byte per pixel",
        "// (1 foreground, 0 background), row by row.",
        "",
        '#include "console/window/glyphs.h"',
        "",
        "namespace newcomer {",
        "",
        "// clang-format off",
        f"const std::array<std::uint8_t, {256 * glyph_size}> {name} = {{",
    ]
    for position in range(256):
        lines.append(f"    // {position}")
        for row in range(height):
            start = position * glyph_size + row * width
            lines.append("    " + ",".join(str(p) for p in pixels[start:start + width]) + ",")
    lines += ["};", "// clang-format on", "", "}  // namespace newcomer", ""]
    path.write_text("\n".join(lines))


def main():
    vga, unicode_of = read_psf1(FONT_8X16, 16)
    check_cp437_order(FONT_8X16, unicode_of)
    check_known_glyphs(vga, 8, 16, FONT_8X16)
    small, _ = read_psf1(FONT_8X8, 8)  # no Unicode table: its name says code page 865
    replace_cp865_glyphs(small)
    check_known_glyphs(small, 8, 8, FONT_8X8)
    window = ROOT / "console" / "window"
    write_table(window / "glyphs_8x16.cpp", "charset8x16", vga, 8, 16,
                [f"Source: {FONT_8X16} ({FONT_PACKAGE})"])
    drawn = ", ".join(str(position) for position in CP437_GLYPHS_8X8)
    write_table(window / "glyphs_8x8.cpp", "charset8x8", small, 8, 8,
                [f"Source: {FONT_8X8} ({FONT_PACKAGE}),",
                 f"code page 865; glyphs {drawn}, where 437 differs, drawn in tools/make_glyphs.py"])


if __name__ == "__main__":
    main()
