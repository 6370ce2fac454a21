// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/xwd_reader.h"

#include <array>
#include <bit>
#include <unordered_map>
#include <vector>

namespace newcomer::testing {
namespace {

// Field positions in the 25-word header.
enum Field : std::size_t {
    // The values count up from 0 in the order the words stand in the dump, so a field's byte
    // offset is its value times 4 and the order must not change. ncolors is word 19; words 20 to
    // 24 are counted by field_count but not used.
    header_size,
    file_version,
    pixmap_format,
    pixmap_depth,
    pixmap_width,
    pixmap_height,
    xoffset,
    byte_order,
    bitmap_unit,
    bitmap_bit_order,
    bitmap_pad,
    bits_per_pixel,
    bytes_per_line,
    visual_class,
    red_mask,
    green_mask,
    blue_mask,
    bits_per_rgb,
    colormap_entries,
    ncolors,
    field_count = 25,
};

constexpr std::size_t header_bytes = field_count * 4;
constexpr std::size_t color_bytes = 12;  // pixel (4), red, green, blue (2 each), flags, pad
constexpr std::uint32_t zpixmap = 2;
constexpr std::uint32_t version = 7;
// With both sides at most 16384 an image has at most 2^28 pixels, and width and height fit an int.
constexpr std::uint32_t max_side = 1 << 14;

// The order gives the X protocol's numbers, 0 to 5, which the header's visual class is cast to.
enum class VisualClass : std::uint32_t {
    static_gray,
    gray_scale,
    static_color,
    pseudo_color,
    true_color,
    direct_color
};

// The caller makes sure that four bytes are there from `at`, as the span does not check. Each byte
// is widened first, so that a shift by 24 cannot reach an int's sign bit.
std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

std::uint16_t be16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

struct ColorEntry {
    std::uint32_t pixel = 0;
    std::uint8_t red = 0, green = 0, blue = 0;  // the high byte of X's 16-bit components
};

// One colour channel of a true-colour or direct-colour pixel.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // The mask 0xF800 gives shift 11 and 5 bits. An empty mask gets shift 0, because countr_zero
    // would give 32 and shifting a 32-bit value that far is undefined.
    explicit Channel(std::uint32_t channel_mask)
        : mask(channel_mask),
          shift(channel_mask ? std::countr_zero(channel_mask) : 0),
          bits(std::popcount(channel_mask)) {}

    std::uint32_t index(std::uint32_t pixel) const { return (pixel & mask) >> shift; }

    // Scales the channel's value to 8 bits by repeating its bits (5 bits 0x1F gives 0xFF).
    std::uint8_t scaled(std::uint32_t pixel) const {
        if (bits == 0) return 0;
        const std::uint32_t v = index(pixel);
        // A wide channel keeps its top 8 bits: 10 bits 0x3FF give 0xFF.
        if (bits >= 8) return static_cast<std::uint8_t>(v >> (bits - 8));
        std::uint32_t out = 0;
        for (int filled = 0; filled < 8; filled += bits)
            out = (out << bits) | v;
        // The loop stops at the first multiple of `bits` that reaches 8, and the surplus low bits
        // are dropped. For 5 bits, 0x10 becomes 0x210 in 10 bits, and shifted right by 2 gives
        // 0x84.
        const int total = ((8 + bits - 1) / bits) * bits;
        return static_cast<std::uint8_t>(out >> (total - 8));
    }
};

// Puts the pixel together byte by byte, whatever the machine's own order: the bytes 12 34 (hex)
// are 0x1234 with msb_first and 0x3412 without.
std::uint32_t read_pixel(std::span<const std::uint8_t> row, std::size_t x, std::uint32_t bpp,
                         bool msb_first) {
    const std::size_t bytes = bpp / 8;
    const std::size_t at = x * bytes;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        const std::uint32_t byte = row[at + i];
        value |= msb_first ? byte << (8 * (bytes - 1 - i)) : byte << (8 * i);
    }
    return value;
}

std::uint32_t rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

}  // namespace

// Checks the header first, then finds the colour map and the image behind it, prepares the lookup
// the visual class needs, and turns each pixel into 0xRRGGBB. The later reads do not check their
// range, so they depend on the size checks made before them.
XwdImage read_xwd(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < header_bytes) throw XwdError("xwd: shorter than its header");
    std::array<std::uint32_t, field_count> h{};
    for (std::size_t i = 0; i < field_count; ++i)
        h[i] = be32(bytes, i * 4);

    if (h[file_version] != version) throw XwdError("xwd: not a version 7 dump");
    // The lower bound keeps the name and the colour map behind the fixed words; the upper one
    // keeps the name's loop inside the data.
    if (h[header_size] < header_bytes || h[header_size] > bytes.size())
        throw XwdError("xwd: bad header size");
    if (h[pixmap_format] != zpixmap) throw XwdError("xwd: only ZPixmap images are read");
    const std::uint32_t bpp = h[bits_per_pixel];
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        throw XwdError("xwd: unsupported bits per pixel");
    if (h[byte_order] > 1) throw XwdError("xwd: bad byte order");
    if (h[visual_class] > static_cast<std::uint32_t>(VisualClass::direct_color))
        throw XwdError("xwd: bad visual class");
    const std::uint32_t width = h[pixmap_width];
    const std::uint32_t height = h[pixmap_height];
    if (width == 0 || height == 0 || width > max_side || height > max_side)
        throw XwdError("xwd: bad image size");
    const std::uint64_t line_bytes = h[bytes_per_line];
    // Lines may be longer than their pixels, as padding is skipped, but not shorter, or read_pixel
    // would run past the row.
    if (line_bytes < std::uint64_t{width} * (bpp / 8)) throw XwdError("xwd: lines too short");

    XwdImage image;
    // The window name follows the header, ended by a zero byte.
    for (std::size_t i = header_bytes; i < h[header_size] && bytes[i] != 0; ++i)
        image.window_name += static_cast<char>(bytes[i]);

    const std::uint64_t colors_at = h[header_size];
    const std::uint64_t color_count = h[ncolors];
    // In 64 bits neither this sum nor the image's size below can wrap, even with the largest
    // 32-bit counts in the header.
    const std::uint64_t image_at = colors_at + color_count * color_bytes;
    // This must come before the colour vector is made: it also limits the colour count to what the
    // data can hold. Bytes after the image are accepted.
    if (image_at + line_bytes * height > bytes.size()) throw XwdError("xwd: image data cut short");

    std::vector<ColorEntry> colors(color_count);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const std::size_t at = colors_at + i * color_bytes;
        colors[i] = {be32(bytes, at), static_cast<std::uint8_t>(be16(bytes, at + 4) >> 8),
                     static_cast<std::uint8_t>(be16(bytes, at + 6) >> 8),
                     static_cast<std::uint8_t>(be16(bytes, at + 8) >> 8)};
    }

    const auto visual = static_cast<VisualClass>(h[visual_class]);
    const Channel red(h[red_mask]), green(h[green_mask]), blue(h[blue_mask]);
    const bool masked = visual == VisualClass::true_color || visual == VisualClass::direct_color;
    if (masked && (h[red_mask] == 0 || h[green_mask] == 0 || h[blue_mask] == 0))
        throw XwdError("xwd: colour masks missing");

    // Direct colour passes each channel through its own column of the colour map; without a
    // map (or for true colour) the channel values are the colours.
    const bool direct = visual == VisualClass::direct_color && !colors.empty();
    std::array<std::array<std::uint8_t, 256>, 3> channel_maps{};
    // Tells an entry that is black from one the map does not have, as both read 0 in channel_maps.
    std::array<std::array<bool, 256>, 3> channel_known{};
    if (direct) {
        const std::array<const Channel*, 3> channels{&red, &green, &blue};
        for (const ColorEntry& c : colors) {
            const std::array<std::uint8_t, 3> values{c.red, c.green, c.blue};
            for (std::size_t k = 0; k < 3; ++k) {
                // An entry's pixel holds a separate index for each channel. With 8-bit masks,
                // 0x010203 sets red's entry 1, green's 2 and blue's 3. A later entry with the same
                // index replaces the earlier one.
                const std::uint32_t index = channels[k]->index(c.pixel);
                if (index < 256) {
                    channel_maps[k][index] = values[k];
                    channel_known[k][index] = true;
                }
            }
        }
    }

    // Colour-map visuals: each pixel value names one entry of the map.
    std::unordered_map<std::uint32_t, std::uint32_t> mapped;
    if (!masked) {
        // emplace keeps the first of several entries with the same pixel value.
        for (const ColorEntry& c : colors)
            mapped.emplace(c.pixel, rgb(c.red, c.green, c.blue));
    }

    image.picture.width = static_cast<int>(width);
    image.picture.height = static_cast<int>(height);
    image.picture.rgb.resize(std::size_t{width} * height);
    const bool msb_first = h[byte_order] == 1;
    for (std::uint32_t y = 0; y < height; ++y) {
        const auto row = bytes.subspan(image_at + line_bytes * y, line_bytes);
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t pixel = read_pixel(row, x, bpp, msb_first);
            std::uint32_t colour = 0;
            if (direct) {
                const std::array<std::uint32_t, 3> index{red.index(pixel), green.index(pixel),
                                                         blue.index(pixel)};
                std::array<std::uint8_t, 3> v{};
                for (std::size_t k = 0; k < 3; ++k) {
                    // The range is tested first, since a channel wider than 8 bits can give an
                    // index beyond the 256 entries.
                    if (index[k] >= 256 || !channel_known[k][index[k]])
                        throw XwdError("xwd: pixel outside the colour map");
                    v[k] = channel_maps[k][index[k]];
                }
                colour = rgb(v[0], v[1], v[2]);
            } else if (masked) {
                colour = rgb(red.scaled(pixel), green.scaled(pixel), blue.scaled(pixel));
            } else {
                const auto found = mapped.find(pixel);
                // A colour-map image without any colours also ends here, at its first pixel.
                if (found == mapped.end()) throw XwdError("xwd: pixel outside the colour map");
                colour = found->second;
            }
            image.picture.rgb[std::size_t{y} * width + x] = colour;
        }
    }
    return image;
}

}  // namespace newcomer::testing
