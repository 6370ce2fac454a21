// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/window_icon.h"

namespace newcomer {
namespace {

// clang-format off
constexpr std::array<std::string_view, kIconSize> kPicture{
    "00000000000000000000000000000000",
    "08888888888888888888888888888880",
    "08777777777777777777777777777780",
    "08788888888888888888888888888780",
    "08780000000000000000000000008780",
    "08780333333333333333333333308780",
    "08780300000000000000000000308780",
    "08780303333333333333333330308780",
    "08780303000000000000000030308780",
    "08780303000000EEEE00000030308780",
    "0878030300000EFEEEE0000030308780",
    "087803030000EEEEEEEE000030308780",
    "0878030300000EEEEEE0000030308780",
    "08780303000000EEEE00000030308780",
    "087803030000000EE000000030308780",
    "08780303000000000000000030308780",
    "08780303333333333333333330308780",
    "08780300000000000000000000308780",
    "08780333333333333333333333308780",
    "08780000000000000000000000008780",
    "08788888888888888888888888888780",
    "08777777777777777777777777777780",
    "0877777777777777777777777AA77780",
    "08777777777777777777777777777780",
    "08888888888888888888888888888880",
    "00000000000088888888000000000000",
    "00000000000088888888000000000000",
    "00000007777777777777777770000000",
    "00000007777777777777777770000000",
    "00000008888888888888888880000000",
    "00000000000000000000000000000000",
    "00000000000000000000000000000000",
};
// clang-format on

constexpr std::uint8_t hex_digit(char c) {
    // Takes only 0-9 and capital A-F: 'E' gives 69 - 65 + 10 = 14, while a small 'a' would give
    // 42, past the colour table.
    return static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

// Appends values at a running position, low byte first as BMP requires, whatever the machine's own
// byte order. Nothing checks the position against the array's end, so the writes in make_bmp must
// add up to no more than kIconBmpBytes.
class BmpWriter {
  public:
    constexpr void u8(std::uint32_t value) { bytes[at++] = static_cast<std::uint8_t>(value); }
    constexpr void u16(std::uint32_t value) {
        u8(value & 0xFF);
        u8(value >> 8);
    }
    constexpr void u32(std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }

    std::array<std::uint8_t, kIconBmpBytes> bytes{};
    std::size_t at = 0;
};

// The icon's colour table: the PC's sixteen text colours, 0xRRGGBB.
// clang-format off
constexpr std::array<std::uint32_t, kIconColours> kIconColourTable{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// clang-format on

constexpr std::array<std::uint8_t, kIconBmpBytes> make_bmp() {
    constexpr std::uint32_t kHeaders = 14 + 40;
    // 54 + 16 * 4 = 118, the offset of the first pixel byte; it must match what is written before
    // the pixel loop.
    constexpr std::uint32_t kPixelsAt = kHeaders + kIconColours * 4;
    BmpWriter bmp;
    // File header.
    bmp.u8('B');
    bmp.u8('M');
    bmp.u32(kIconBmpBytes);
    bmp.u32(0);
    bmp.u32(kPixelsAt);
    // Info header: 32 x 32, bottom-up rows, 8 bits per pixel, uncompressed, 16 colours.
    bmp.u32(40);
    bmp.u32(kIconSize);
    bmp.u32(kIconSize);
    bmp.u16(1);
    bmp.u16(8);
    bmp.u32(0);
    bmp.u32(kIconSize * kIconSize);
    // The unit is pixels per metre: 72 / 0.0254 is about 2835.
    bmp.u32(2835);  // 72 dots per inch
    bmp.u32(2835);
    // Zero here would mean the full 256 colours of an 8-bit picture, but the table holds 16.
    bmp.u32(kIconColours);
    bmp.u32(kIconColours);
    for (const std::uint32_t rgb : kIconColourTable) {
        // An entry is stored blue, green, red and a zero byte, so 0xAA5500 becomes 00 55 AA 00.
        bmp.u8(rgb & 0xFF);
        bmp.u8((rgb >> 8) & 0xFF);
        bmp.u8(rgb >> 16);
        bmp.u8(0);
    }
    // A positive height in the header means the bottom row comes first, so the picture is walked
    // upwards. The 1024 pixel bytes after the first 118 fill the array exactly, to 1142.
    for (int row = kIconSize - 1; row >= 0; --row) {
        for (const char c : kPicture[static_cast<std::size_t>(row)])
            bmp.u8(hex_digit(c));
    }
    return bmp.bytes;
}

}  // namespace

const std::array<std::string_view, kIconSize> window_icon_picture = kPicture;
// Made from constants alone by a constexpr function, so the bytes are in place before any run-time
// initialiser could read them.
const std::array<std::uint8_t, kIconBmpBytes> window_icon_bmp = make_bmp();

}  // namespace newcomer
