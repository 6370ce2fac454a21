// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/cell_text.h"

#include "console/keyboard/codepage437.h"

namespace newcomer {
namespace {

// What reaches a frame piece's right edge: nothing, a single line or a double line.
enum class RightArm : std::uint8_t { none, single, twin };

// The frame pieces of code page 437, 179-218, with the line that leaves each to the right;
// the pieces whose right edge is bare (│ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐ and ┘) have none.
RightArm right_arm(std::uint8_t code) {
    switch (code) {
        case 192:
        case 193:
        case 194:
        case 195:
        case 196:
        case 197:  // └ ┴ ┬ ├ ─ ┼
        case 199:
        case 208:
        case 210:
        case 211:
        case 214:
        case 215:  // ╟ ╨ ╥ ╙ ╓ ╫
        case 218:  // ┌
            return RightArm::single;
        case 198:
        case 200:
        case 201:
        case 202:
        case 203:
        case 204:  // ╞ ╚ ╔ ╩ ╦ ╠
        case 205:
        case 206:
        case 207:
        case 209:
        case 212:
        case 213:  // ═ ╬ ╧ ╤ ╘ ╒
        case 216:  // ╪
            return RightArm::twin;
        default:
            return RightArm::none;
    }
}

bool is_frame_piece(std::uint8_t code) {
    return code >= 179 && code <= 218;
}

// The shades (176-178) and blocks (219-223).
bool is_block(std::uint8_t code) {
    return (code >= 176 && code <= 178) || (code >= 219 && code <= 223);
}

constexpr std::uint8_t kLeftHalfBlock = 221;   // ▌
constexpr std::uint8_t kRightHalfBlock = 222;  // ▐
constexpr std::uint8_t kFullBlock = 219;       // █

char32_t unicode_of(std::uint8_t code) {
    return codepage437_to_unicode16[code];
}

CellText unicode_text(std::uint8_t code) {
    // Half blocks doubled: the half they fill becomes one whole column.
    if (code == kLeftHalfBlock) return {unicode_of(kFullBlock), U' '};
    if (code == kRightHalfBlock) return {U' ', unicode_of(kFullBlock)};
    const char32_t shown = unicode_of(code);
    if (is_block(code)) return {shown, shown};
    switch (right_arm(code)) {
        case RightArm::single:
            return {shown, U'\u2500'};
        case RightArm::twin:
            return {shown, U'\u2550'};
        case RightArm::none:
            break;
    }
    return {shown, U' '};
}

CellText ascii_text(std::uint8_t code) {
    if (code >= 32 && code <= 126) return {static_cast<char32_t>(code), U' '};
    if (code == 0 || code == 255) return {};
    if (is_block(code)) return {U'#', U'#'};
    if (is_frame_piece(code)) {
        const RightArm arm = right_arm(code);
        const char32_t right = arm == RightArm::none ? U' ' : U'-';
        if (code == 179 || code == 186) return {U'|', U' '};  // │ ║
        if (code == 196 || code == 205) return {U'-', U'-'};  // ─ ═
        return {U'+', right};
    }
    return {U'?', U' '};
}

}  // namespace

CellText cell_text(std::uint8_t code, TerminalCharset charset) {
    return charset == TerminalCharset::unicode ? unicode_text(code) : ascii_text(code);
}

}  // namespace newcomer
