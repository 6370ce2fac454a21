#!/usr/bin/python3
"""Writes the program's two code-page-437 glyph sets as C++ tables.

  console/window/glyphs_8x16.cpp  charset8x16, the VGA 8 x 16 set, from Debian's console font
                           /usr/share/consolefonts/default8x16.psf.gz (package console-data)
  console/window/glyphs_8x8.cpp   charset8x8, the CGA 8 x 8 set, from the pixel outlines of
                           /usr/share/fonts/pc/Px_IBM_CGA.ttf (package fonts-pc)

Both tables hold one byte per pixel (0 background, 1 foreground), row by row, left to right,
256 glyphs in code-page-437 order. The build does not run this script; run it again from the top
of the repository (needs python3-fonttools) and commit its output when a source font changes:

    /usr/bin/python3 tools/make_glyphs.py
"""

import gzip
import pathlib
import struct
import sys

from fontTools.pens.pointInsidePen import PointInsidePen
from fontTools.ttLib import TTFont

PSF_PATH = pathlib.Path("/usr/share/consolefonts/default8x16.psf.gz")
TTF_PATH = pathlib.Path("/usr/share/fonts/pc/Px_IBM_CGA.ttf")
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


def cp437_to_unicode(position):
    if position in CP437_GRAPHICS:
        return CP437_GRAPHICS[position]
    return ord(bytes([position]).decode("cp437"))


def fail(message):
    sys.exit("make_glyphs.py: " + message)


def read_psf1_8x16(path):
    """The 256 glyphs of a PSF1 console font, 16 bitmap bytes each, and its Unicode table."""
    data = gzip.open(path).read()
    if data[:2] != PSF1_MAGIC:
        fail(f"{path} is not a PSF1 font")
    mode, height = data[2], data[3]
    if height != 16:
        fail(f"{path} has {height}-pixel glyphs, expected 16")
    count = 512 if mode & PSF1_MODE_512 else 256
    bitmaps = data[4:4 + count * 16]
    unicode_of = {}
    if mode & PSF1_MODE_HAS_TABLE:
        table = data[4 + count * 16:]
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
        for row in range(16):
            byte = bitmaps[glyph * 16 + row]
            pixels.extend(1 if byte & (0x80 >> x) else 0 for x in range(8))
    return pixels, unicode_of


def check_psf_order(unicode_of):
    """The console font must be in code-page-437 order: its own Unicode table says which
    character each glyph shows."""
    if not unicode_of:
        return
    for position in range(1, 256):  # position 0 is blank in any order
        expected = cp437_to_unicode(position)
        if expected not in unicode_of.get(position, []):
            fail(f"glyph {position} of {PSF_PATH} is not U+{expected:04X}: not code page 437")


def rasterise_ttf_8x8(path):
    """Samples the pixel outlines of an 8 x 8 pixel font at the centre of every pixel."""
    font = TTFont(path)
    units_per_pixel = font["head"].unitsPerEm // 8
    ascent = font["hhea"].ascent
    cmap = font.getBestCmap()
    glyph_set = font.getGlyphSet()
    pixels = []
    for position in range(256):
        code = cp437_to_unicode(position)
        name = cmap.get(code)
        if name is None:
            if position != 0:
                fail(f"{path} has no glyph for U+{code:04X} (code page 437 position {position})")
            pixels.extend([0] * 64)  # NUL: blank
            continue
        glyph = glyph_set[name]
        if glyph.width != 8 * units_per_pixel:
            fail(f"{path}: glyph {name} is not 8 pixels wide")
        for row in range(8):
            y = ascent - (row + 0.5) * units_per_pixel
            for column in range(8):
                x = (column + 0.5) * units_per_pixel
                pen = PointInsidePen(glyph_set, (x, y))
                glyph.draw(pen)
                pixels.append(1 if pen.getResult() else 0)
    return pixels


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


def write_table(path, name, pixels, width, height, source):
    glyph_size = width * height
    lines = [
        f"// generated by tools/make_glyphs.py, do not edit",
        f"// Source: {source}",
        f"// {name}: 256 code-page-437 glyphs of {width} x {height} pixels, one byte per pixel",
        f"// (1 foreground, 0 background), row by row.",
        "",
        '#include "console/window/glyphs.h"',
        "",
        "namespace newcomer {",
        "",
        f"// clang-format off",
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
    vga, unicode_of = read_psf1_8x16(PSF_PATH)
    check_psf_order(unicode_of)
    check_known_glyphs(vga, 8, 16, PSF_PATH)
    cga = rasterise_ttf_8x8(TTF_PATH)
    check_known_glyphs(cga, 8, 8, TTF_PATH)
    write_table(ROOT / "console" / "window" / "glyphs_8x16.cpp", "charset8x16", vga, 8, 16,
                f"{PSF_PATH} (package console-data)")
    write_table(ROOT / "console" / "window" / "glyphs_8x8.cpp", "charset8x8", cga, 8, 8,
                f"{TTF_PATH} (package fonts-pc)")


if __name__ == "__main__":
    main()
