// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/message_box_view.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/keyboard/sdl_key_numbers.h"
#include "console/text_screen/box_characters.h"
#include "console/window/glyphs.h"
#include "console/window/message_box_layout.h"
#include "console/window/palette.h"

namespace newcomer {
namespace {

// The box is laid out on a grid of 8 x 16 character cells, drawn with the VGA glyphs whatever
// font the page uses, in the colours of a PC dialog.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
// Colour numbers of the built-in palette.
constexpr std::size_t kBoxInk = 0;      // black
constexpr std::size_t kBoxPaper = 7;    // light grey
constexpr std::size_t kFocusInk = 15;   // white
constexpr std::size_t kFocusPaper = 1;  // blue
constexpr std::size_t kShadow = 0;      // black

using namespace double_line;

// Draws character cells onto the picture, clipped to it.
class CellWriter {
  public:
    explicit CellWriter(const PixelTarget& picture) : picture_(picture) {}

    // (x, y) is the cell's top-left pixel and may lie outside the picture. Both colours are
    // written, so a cell fully replaces what was under it.
    void put(int x, int y, std::uint8_t character, std::size_t ink_colour,
             std::size_t paper_colour) {
        const std::uint32_t ink = palette_256[ink_colour];
        const std::uint32_t paper = palette_256[paper_colour];
        // A glyph takes 128 bytes, so character 65 starts at byte 8320.
        const std::uint8_t* glyph = charset8x16.data() + character * kCellWidth * kCellHeight;
        for (int line = 0; line < kCellHeight; ++line) {
            // Clipping is done for each line and pixel, so a cell that is partly outside still
            // shows its visible part. Without these checks a box larger than the picture would
            // write beyond its rows.
            if (y + line < 0 || y + line >= picture_.height) continue;
            std::uint32_t* out = picture_.row(y + line);
            for (int px = 0; px < kCellWidth; ++px) {
                if (x + px < 0 || x + px >= picture_.width) continue;
                out[x + px] = glyph[line * kCellWidth + px] != 0 ? ink : paper;
            }
        }
    }

    void text(int x, int y, std::string_view s, std::size_t ink, std::size_t paper) {
        for (const char c : s) {
            // Plain char may be signed; without the cast, codes from 128 up would turn into wrong
            // glyph numbers.
            put(x, y, static_cast<std::uint8_t>(c), ink, paper);
            x += kCellWidth;
        }
    }

    void fill(const PixelRect& area, std::size_t colour_number) {
        // The qualified name is needed because this member hides the free function of the same
        // name.
        newcomer::fill(picture_, area, palette_256[colour_number]);
    }

  private:
    PixelTarget picture_;
};

}  // namespace

std::uint64_t MessageBoxView::version() const {
    // The serial fills the upper 32 bits, the focus moves sit above bit 0, and bit 0 tells whether
    // a box is open. Serial 3 with two moves and an open box gives 3 * 2^32 + 5. The move count is
    // not reset for a new box.
    return (slot_.serial() << 32) + (focus_moves_ << 1) + (is_open() ? 1 : 0);
}

// key(), click(), draw() and focused_button() call this before they use the focus, so whichever
// comes first after a new box opens resets it. Without that, the new box would inherit the focus
// of the one before.
void MessageBoxView::follow_slot() {
    const std::uint64_t serial = slot_.serial();
    if (serial == seen_serial_) return;
    seen_serial_ = serial;
    focus_ = 0;
    const std::optional<BoxRequest> request = slot_.current();
    // With no current request this is false, and button_count() then reports two buttons.
    ok_box_ = request && request->buttons == BoxButtons::ok;
}

int MessageBoxView::button_count() const {
    return ok_box_ ? 1 : 2;
}

// Relies on follow_slot() having run, since both the kind of box and the focus are taken from the
// members and not from the slot.
void MessageBoxView::answer_focused() {
    if (ok_box_) {
        slot_.answer(BoxAnswer::ok);
    } else {
        slot_.answer(focus_ == 0 ? BoxAnswer::yes : BoxAnswer::no);
    }
}

void MessageBoxView::key(std::uint32_t sdl_key, std::uint32_t unicode) {
    if (!is_open()) return;
    follow_slot();
    // The typed character decides; the key number counts only when no character came with it. A
    // key numbered 'y' that types some other letter is therefore not a Yes.
    const bool is_y = unicode == 'y' || unicode == 'Y' || (unicode == 0 && sdl_key == 'y');
    const bool is_n = unicode == 'n' || unicode == 'N' || (unicode == 0 && sdl_key == 'n');
    switch (sdl_key) {
        case sdl_key::enter:
        case sdl_key::kp_enter:
        case sdl_key::space:
            answer_focused();
            return;
        case sdl_key::escape:
            // A Yes/No question has no way out but its answers.
            if (ok_box_) slot_.answer(BoxAnswer::ok);
            // Returns in both cases, so Escape leaves a Yes/No box open and its focus unchanged.
            return;
        case sdl_key::left:
        case sdl_key::right:
        case sdl_key::tab:
            if (button_count() > 1) {
                // With two buttons a step either way lands on the other one, so Left, Right and
                // Tab can share this: 0 becomes 1, and 1 becomes 0.
                focus_ = (focus_ + 1) % button_count();
                // Feeds version(), which is how the renderer learns that the highlight must be
                // redrawn.
                ++focus_moves_;
            }
            return;
        default:
            break;
    }
    // The letters answer at once, whichever button has the focus. An OK box ignores them.
    if (!ok_box_ && is_y) slot_.answer(BoxAnswer::yes);
    if (!ok_box_ && is_n) slot_.answer(BoxAnswer::no);
}

void MessageBoxView::click(int x, int y) {
    if (!is_open()) return;
    follow_slot();
    if (buttons_serial_ != seen_serial_) return;  // the box under the pointer is not drawn yet
    for (int i = 0; i < button_count(); ++i) {
        if (buttons_[static_cast<std::size_t>(i)].contains(x, y)) {
            // The move is counted before the focus is overwritten, and only when it really
            // changes.
            if (focus_ != i) ++focus_moves_;
            focus_ = i;
            answer_focused();
            return;
        }
    }
}

bool MessageBoxView::draw(std::uint32_t* pixels, int width, int height, int pitch_pixels) {
    if (!is_open()) return false;
    follow_slot();
    const std::optional<BoxRequest> request = slot_.current();
    // The request is fetched separately from the is_open() test above, so it needs its own check
    // before it is dereferenced.
    if (!request) return false;

    // Laid out in cells of the picture's grid.
    const MessageBoxLayout box =
        lay_out_message_box(*request, width / kCellWidth, height / kCellHeight);
    // Positions are whole cells turned into pixels; a remainder of the picture smaller than a cell
    // plays no part in the centring.
    const int left = box.left * kCellWidth;
    const int top = box.top * kCellHeight;
    const int right = box.right() * kCellWidth;     // x of the last column
    const int bottom = box.bottom() * kCellHeight;  // y of the last row
    const int box_width = box.columns * kCellWidth;
    const int box_height = box.rows * kCellHeight;
    constexpr int kShadowWidth = MessageBoxLayout::kShadowWidth;

    CellWriter out({pixels, width, height, pitch_pixels});
    // The order of drawing matters: paper first, then the shadow, the frame, and last the caption
    // and texts, each covering what lies below it.
    out.fill({left, top, box_width, box_height}, kBoxPaper);
    // The shadow is two strips, one starting a row below the box's top and the other two cells in
    // from its left, which makes it look offset down and to the right.
    out.fill({left + box_width, top + kCellHeight, kShadowWidth * kCellWidth, box_height}, kShadow);
    out.fill({left + kShadowWidth * kCellWidth, top + box_height, box_width, kCellHeight}, kShadow);

    // Frame, with the caption in its top edge.
    for (int x = left + kCellWidth; x < right; x += kCellWidth) {
        out.put(x, top, kHorizontal, kBoxInk, kBoxPaper);
        out.put(x, bottom, kHorizontal, kBoxInk, kBoxPaper);
    }
    for (int y = top + kCellHeight; y < bottom; y += kCellHeight) {
        out.put(left, y, kVertical, kBoxInk, kBoxPaper);
        out.put(right, y, kVertical, kBoxInk, kBoxPaper);
    }
    // The loops above leave out the four corner cells, which need their own characters.
    out.put(left, top, kTopLeft, kBoxInk, kBoxPaper);
    out.put(right, top, kTopRight, kBoxInk, kBoxPaper);
    out.put(left, bottom, kBottomLeft, kBoxInk, kBoxPaper);
    out.put(right, bottom, kBottomRight, kBoxInk, kBoxPaper);
    // Drawn after the top edge because it replaces some of its line characters; the blanks around
    // the caption separate it from the line.
    out.text(box.caption_column * kCellWidth, top, box.caption, kBoxInk, kBoxPaper);

    for (std::size_t i = 0; i < box.lines.size(); ++i) {
        const int y = top + (2 + static_cast<int>(i)) * kCellHeight;
        out.text(box.text_column * kCellWidth, y, box.lines[i], kBoxInk, kBoxPaper);
    }

    const int buttons_y = box.buttons_row * kCellHeight;
    for (int i = 0; i < button_count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        const int button_x = box.label_columns[at] * kCellWidth;
        const int label_width = static_cast<int>(box.labels[at].size()) * kCellWidth;
        const bool focused = i == focus_;
        out.text(button_x, buttons_y, box.labels[at], focused ? kFocusInk : kBoxInk,
                 focused ? kFocusPaper : kBoxPaper);
        // Remembered in picture pixels for click(), so the area that reacts is exactly the label
        // as drawn.
        buttons_[at] = {button_x, buttons_y, label_width, kCellHeight};
    }
    // Marks the rectangles as belonging to this box. Until this is set, click() ignores clicks on
    // a newly opened box, which would otherwise be tested against the previous box's buttons.
    buttons_serial_ = seen_serial_;

    // The shadow can reach past the picture's right or bottom edge, so the reported area is cut
    // there.
    const int area_right = std::min(width, left + box_width + kShadowWidth * kCellWidth);
    const int area_bottom = std::min(height, top + box_height + kCellHeight);
    drawn_area_ = {left, top, area_right - left, area_bottom - top};
    return true;
}

}  // namespace newcomer
