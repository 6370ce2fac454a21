// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the window's icon as an XPM picture, for the desktop entry of an installed game.
//   icon_xpm <output.xpm>

#include <cstdio>
#include <string>

#include "console/window/palette.h"
#include "console/window/window_icon.h"

// Emits C source text in the order XPM needs: the size line, the colour table, then the pixel
// rows; the exit status is 2 for wrong usage, 1 for a failed open or close.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.xpm>\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "/* XPM */\nstatic char* newcomer[] = {\n\"%d %d %d 1\",\n",
                 newcomer::kIconSize, newcomer::kIconSize, newcomer::kIconColours);
    // The header promises one character per pixel, so colour 10 gets the key A, and 16 colours is
    // the limit.
    const char* digits = "0123456789ABCDEF";
    for (int colour = 0; colour < newcomer::kIconColours; ++colour) {
        std::fprintf(out, "\"%c c #%06X\",\n", digits[colour],
                     static_cast<unsigned>(newcomer::palette_256[colour]));
    }
    for (int row = 0; row < newcomer::kIconSize; ++row) {
        // Rows are copied unchanged, so their characters must be keys from the table above.
        const std::string line(newcomer::window_icon_picture[row]);
        std::fprintf(out, "\"%s\"%s\n", line.c_str(), row + 1 < newcomer::kIconSize ? "," : "};");
    }
    // Closing flushes buffered text, so a full disk may only show here.
    return std::fclose(out) == 0 ? 0 : 1;
}
