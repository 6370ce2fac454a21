// SPDX-License-Identifier: GPL-2.0-or-later
// Reading xwd window dumps: the pixel formats the X server may hand out, and dumps that are
// damaged or of a kind the reader does not take.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/xwd_reader.h"

namespace newcomer::testing {
namespace {

// Builds xwd dumps in memory and checks what read_xwd makes of them. A test sets the fields of a
// Dump that matter to it, bytes() serialises them, and the result goes to the reader, either
// through read() or directly where the bytes themselves are cut or overwritten. Accepted dumps are
// compared by name, size or 0xRRGGBB pixels, and rejected ones must throw XwdError. The pixels
// must be filled in before bytes() is called, since the default is a 2 by 2 image with an empty
// list.
struct ColourEntry {
    std::uint32_t pixel;
    std::uint16_t red, green, blue;
};

// The parts of a dump a test varies; the rest is filled in as xwd writes it.
struct Dump {
    std::uint32_t version = 7;
    std::uint32_t format = 2;  // ZPixmap
    std::uint32_t width = 2;
    std::uint32_t height = 2;
    std::uint32_t byte_order = 0;  // 0 least significant byte first
    std::uint32_t bits_per_pixel = 32;
    std::uint32_t line_padding = 0;  // extra bytes at the end of each line
    std::uint32_t visual_class = 4;  // TrueColor
    std::uint32_t red_mask = 0xFF0000, green_mask = 0x00FF00, blue_mask = 0x0000FF;
    std::string name = "Untitled";
    std::vector<ColourEntry> colours;
    std::vector<std::uint32_t> pixels;  // width * height pixel values

    // Writes the header, the name with its terminating zero, the colour map and then the pixel
    // lines. Header and map are big-endian whatever byte_order says; that field affects only the
    // pixels.
    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        const auto be32 = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(static_cast<std::uint8_t>(v >> shift));
        };
        const auto be16 = [&](std::uint16_t v) {
            out.push_back(static_cast<std::uint8_t>(v >> 8));
            out.push_back(static_cast<std::uint8_t>(v));
        };
        // Rounds down, so the 12-bit case writes one byte per pixel and its line length still
        // agrees with its data.
        const std::uint32_t pixel_bytes = bits_per_pixel / 8;
        const std::uint32_t line = width * pixel_bytes + line_padding;
        // The 25 header fields below take 100 bytes, so the name "Untitled" and its zero give 109.
        // Adding a field means changing the 100.
        const auto header_size = static_cast<std::uint32_t>(100 + name.size() + 1);
        for (std::uint32_t v : {header_size,
                                version,
                                format,
                                24u,
                                width,
                                height,
                                0u,
                                byte_order,
                                32u,
                                byte_order,
                                32u,
                                bits_per_pixel,
                                line,
                                visual_class,
                                red_mask,
                                green_mask,
                                blue_mask,
                                8u,
                                static_cast<std::uint32_t>(colours.size()),
                                static_cast<std::uint32_t>(colours.size()),
                                width,
                                height,
                                0u,
                                0u,
                                0u}) {
            be32(v);
        }
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(0);
        for (const ColourEntry& c : colours) {
            be32(c.pixel);
            be16(c.red);
            be16(c.green);
            be16(c.blue);
            out.push_back(7);  // flags: red, green and blue valid
            out.push_back(0);
        }
        for (std::uint32_t y = 0; y < height; ++y) {
            for (std::uint32_t x = 0; x < width; ++x) {
                // at() throws std::out_of_range when a test supplies fewer than width * height
                // pixels, rather than writing a malformed dump.
                const std::uint32_t p = pixels.at(y * width + x);
                for (std::uint32_t i = 0; i < pixel_bytes; ++i) {
                    // For 24 bits, 0xAA5500 is written as 00 55 AA with order 0 (shifts 0, 8, 16)
                    // and as AA 55 00 otherwise (shifts 16, 8, 0).
                    const std::uint32_t shift = byte_order == 0 ? 8 * i : 8 * (pixel_bytes - 1 - i);
                    out.push_back(static_cast<std::uint8_t>(p >> shift));
                }
            }
            // The filler is not zero, so a reader that took padding for pixels would produce wrong
            // colours instead of a plausible black.
            out.insert(out.end(), line_padding, 0xEE);
        }
        return out;
    }
};

XwdImage read(const Dump& dump) {
    const std::vector<std::uint8_t> bytes = dump.bytes();
    return read_xwd(bytes);
}

TEST(XwdReader, ReadsTheNameAndTheSize) {
    Dump dump;
    // Width and height differ so that swapping them would show.
    dump.width = 3;
    dump.height = 1;
    dump.pixels = {0, 0, 0};
    const XwdImage image = read(dump);
    EXPECT_EQ(image.window_name, "Untitled");
    EXPECT_EQ(image.picture.width, 3);
    EXPECT_EQ(image.picture.height, 1);
}

TEST(XwdReader, PixelFormats) {
    // The first colour has three different channels, so reversed bytes would show: 0xAA5500 would
    // come out as 0x0055AA.
    const std::vector<std::uint32_t> colours{0xAA5500, 0x55FFFF, 0x000000, 0xFFFFFF};
    struct Case {
        const char* name;
        Dump dump;
    };
    // The default masks already match the expected 0xRRGGBB layout, so the pixel values are the
    // expected colours themselves.
    const auto true_colour = [&](std::uint32_t bits, std::uint32_t order, std::uint32_t padding) {
        Dump d;
        d.bits_per_pixel = bits;
        d.byte_order = order;
        d.line_padding = padding;
        d.pixels = colours;
        return d;
    };
    // A direct-colour map that reverses every channel: the pixel 0x55AA00 shows as 0xAA55FF.
    Dump direct = true_colour(32, 0, 0);
    direct.visual_class = 5;
    for (std::uint32_t i = 0; i < 256; ++i) {
        // Multiplying by 0x101 repeats the byte to fill 16 bits: for i = 0x55, 0xAA becomes
        // 0xAAAA.
        const auto v = static_cast<std::uint16_t>((255 - i) * 0x101);
        direct.colours.push_back({i << 16 | i << 8 | i, v, v, v});
    }
    // Inverting the pixels cancels the reversing map, so this case expects the same colours:
    // 0xAA5500 is stored as 0x55AAFF, and the map turns it back. The mask clears the top byte that
    // ~ sets.
    for (std::uint32_t& p : direct.pixels)
        p = ~p & 0xFFFFFF;
    // A colour map visual: pixel values 0-3 name the four colours.
    Dump mapped;
    mapped.bits_per_pixel = 8;
    mapped.visual_class = 3;  // PseudoColor
    // With no masks, the colours can come only from the map.
    mapped.red_mask = mapped.green_mask = mapped.blue_mask = 0;
    mapped.line_padding = 2;
    for (std::uint32_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t c = colours[i];
        mapped.colours.push_back({i, static_cast<std::uint16_t>((c >> 16) * 0x101),
                                  static_cast<std::uint16_t>((c >> 8 & 0xFF) * 0x101),
                                  static_cast<std::uint16_t>((c & 0xFF) * 0x101)});
    }
    mapped.pixels = {0, 1, 2, 3};

    const Case cases[] = {
        {"32 bits, least significant byte first", true_colour(32, 0, 0)},
        {"32 bits, most significant byte first", true_colour(32, 1, 0)},
        {"24 bits packed, padded lines", true_colour(24, 0, 2)},
        {"24 bits, most significant byte first", true_colour(24, 1, 0)},
        {"direct colour through its map", direct},
        {"8-bit colour map", mapped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture p = read(c.dump).picture;
        // Must be an ASSERT, because the loop below indexes p.rgb up to colours.size().
        ASSERT_EQ(p.rgb.size(), colours.size());
        for (std::size_t i = 0; i < colours.size(); ++i)
            EXPECT_EQ(p.rgb[i], colours[i]) << "pixel " << i;
    }
}

TEST(XwdReader, SixteenBitChannelsAreWidenedToEightBits) {
    Dump dump;
    // Five bits for red, six for green and five for blue. A full channel has to reach 0xFF: merely
    // shifting red's 31 left by three would give 0xF8 and fail.
    dump.bits_per_pixel = 16;
    dump.red_mask = 0xF800;
    dump.green_mask = 0x07E0;
    dump.blue_mask = 0x001F;
    dump.pixels = {0xF800, 0x07E0, 0x001F, 0x0000};
    const Picture p = read(dump).picture;
    EXPECT_EQ(p.rgb, (std::vector<std::uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x000000}));
}

TEST(XwdReader, RejectsDamagedOrUnsupportedDumps) {
    Dump good;
    // The valid starting point takes 125 bytes: 109 of header and name, then four pixels of four
    // bytes. The cases below cut it short or alter a copy.
    good.pixels = {0, 0, 0, 0};
    const std::vector<std::uint8_t> good_bytes = good.bytes();

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Works on a fresh copy of good, so no case sees another's change.
    const auto changed = [&](auto change) {
        Dump d = good;
        change(d);
        return d.bytes();
    };
    const Case cases[] = {
        {"empty", {}},
        {"shorter than the header", {good_bytes.begin(), good_bytes.begin() + 60}},
        {"image cut short", {good_bytes.begin(), good_bytes.end() - 1}},
        {"another version", changed([](Dump& d) { d.version = 6; })},
        {"an XY image", changed([](Dump& d) { d.format = 1; })},
        {"12 bits per pixel", changed([](Dump& d) { d.bits_per_pixel = 12; })},
        {"no width", changed([](Dump& d) {
             d.width = 0;
             d.pixels.clear();
         })},
        {"a side longer than any screen", changed([](Dump& d) {
             d.width = 1u << 20;
             // Without lines, bytes() needs no pixels, while the header still carries the width of
             // 1048576.
             d.height = 0;
             d.pixels.clear();
         })},
        {"true colour without masks", changed([](Dump& d) { d.red_mask = 0; })},
        {"a pixel outside the colour map", changed([](Dump& d) {
             d.visual_class = 3;
             d.bits_per_pixel = 8;
             // The map describes pixel 0 alone, so the first three pixels resolve and the last, 9,
             // has no entry.
             d.colours = {{0, 0, 0, 0}};
             d.pixels = {0, 0, 0, 9};
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(read_xwd(c.bytes), XwdError);
    }
}

TEST(XwdReader, HeaderSizeBeyondTheFileIsRejected) {
    Dump dump;
    dump.pixels = {0, 0, 0, 0};
    std::vector<std::uint8_t> bytes = dump.bytes();
    // The size is stored most significant byte first, so this one byte turns 109 into 0x7F00006D,
    // far beyond the 125 bytes present.
    bytes[0] = 0x7F;  // header size 0x7F0000xx
    EXPECT_THROW(read_xwd(bytes), XwdError);
}

}  // namespace
}  // namespace newcomer::testing
