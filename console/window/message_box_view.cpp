// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/message_box_view.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard/sdl_key_numbers.h"
#include "console/text_screen/box_characters.h"
#include "console/window/glyphs.h"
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
constexpr int kShadowWidth = 2;         // cells right of the box
constexpr int kMargin = 2;              // blank cells inside the frame
constexpr int kButtonGap = 3;
constexpr int kMinInnerWidth = 28;

using namespace double_line;

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

// Draws character cells onto the picture, clipped to it.
class CellWriter {
  public:
    explicit CellWriter(const PixelTarget& picture) : picture_(picture) {}

    void put(int x, int y, std::uint8_t character, std::size_t ink_colour,
             std::size_t paper_colour) {
        const std::uint32_t ink = palette_256[ink_colour];
        const std::uint32_t paper = palette_256[paper_colour];
        const std::uint8_t* glyph = charset8x16.data() + character * kCellWidth * kCellHeight;
        for (int line = 0; line < kCellHeight; ++line) {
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
            put(x, y, static_cast<std::uint8_t>(c), ink, paper);
            x += kCellWidth;
        }
    }

    void fill(const PixelRect& area, std::size_t colour_number) {
        newcomer::fill(picture_, area, palette_256[colour_number]);
    }

  private:
    PixelTarget picture_;
};

std::string_view clip(std::string_view s, int cells) {
    return s.substr(0, static_cast<std::size_t>(std::max(cells, 0)));
}

}  // namespace

std::uint64_t MessageBoxView::version() const {
    return (slot_.serial() << 32) + (focus_moves_ << 1) + (is_open() ? 1 : 0);
}

void MessageBoxView::follow_slot() {
    const std::uint64_t serial = slot_.serial();
    if (serial == seen_serial_) return;
    seen_serial_ = serial;
    focus_ = 0;
    const std::optional<BoxRequest> request = slot_.current();
    ok_box_ = request && request->buttons == BoxButtons::ok;
}

int MessageBoxView::button_count() const {
    return ok_box_ ? 1 : 2;
}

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
            return;
        case sdl_key::left:
        case sdl_key::right:
        case sdl_key::tab:
            if (button_count() > 1) {
                focus_ = (focus_ + 1) % button_count();
                ++focus_moves_;
            }
            return;
        default:
            break;
    }
    if (!ok_box_ && is_y) slot_.answer(BoxAnswer::yes);
    if (!ok_box_ && is_n) slot_.answer(BoxAnswer::no);
}

void MessageBoxView::click(int x, int y) {
    if (!is_open()) return;
    follow_slot();
    if (buttons_serial_ != seen_serial_) return;  // the box under the pointer is not drawn yet
    for (int i = 0; i < button_count(); ++i) {
        if (buttons_[static_cast<std::size_t>(i)].contains(x, y)) {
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
    if (!request) return false;

    // Layout, in cells of the picture's grid.
    const int grid_cols = width / kCellWidth;
    const int grid_rows = height / kCellHeight;
    const std::vector<std::string_view> lines = split_lines(request->text);
    const int buttons = button_count();
    static constexpr std::array<std::string_view, 2> kYesNo{"< Yes >", "< No >"};
    static constexpr std::array<std::string_view, 1> kOk{"< OK >"};
    const std::span<const std::string_view> labels =
        ok_box_ ? std::span<const std::string_view>(kOk)
                : std::span<const std::string_view>(kYesNo);
    int buttons_width = (buttons - 1) * kButtonGap;
    for (const std::string_view label : labels)
        buttons_width += static_cast<int>(label.size());
    int inner = std::max(kMinInnerWidth, buttons_width + 2 * kMargin);
    inner = std::max(inner, static_cast<int>(request->caption.size()) + 2 * kMargin);
    for (const std::string_view line : lines) {
        inner = std::max(inner, static_cast<int>(line.size()) + 2 * kMargin);
    }
    inner = std::min(inner, grid_cols - 2 - kShadowWidth);
    const int box_cols = inner + 2;
    const int box_rows = static_cast<int>(lines.size()) + 6;
    const int left = std::max(0, (grid_cols - box_cols) / 2) * kCellWidth;
    const int top = std::max(0, (grid_rows - box_rows) / 2) * kCellHeight;
    const int right = left + (box_cols - 1) * kCellWidth;   // x of the last column
    const int bottom = top + (box_rows - 1) * kCellHeight;  // y of the last row

    CellWriter out({pixels, width, height, pitch_pixels});
    out.fill({left, top, box_cols * kCellWidth, box_rows * kCellHeight}, kBoxPaper);
    // Shadow: two cells wide on the right, one cell high below.
    out.fill({left + box_cols * kCellWidth, top + kCellHeight, kShadowWidth * kCellWidth,
              box_rows * kCellHeight},
             kShadow);
    out.fill({left + kShadowWidth * kCellWidth, top + box_rows * kCellHeight, box_cols * kCellWidth,
              kCellHeight},
             kShadow);

    // Frame, with the caption in its top edge.
    for (int x = left + kCellWidth; x < right; x += kCellWidth) {
        out.put(x, top, kHorizontal, kBoxInk, kBoxPaper);
        out.put(x, bottom, kHorizontal, kBoxInk, kBoxPaper);
    }
    for (int y = top + kCellHeight; y < bottom; y += kCellHeight) {
        out.put(left, y, kVertical, kBoxInk, kBoxPaper);
        out.put(right, y, kVertical, kBoxInk, kBoxPaper);
    }
    out.put(left, top, kTopLeft, kBoxInk, kBoxPaper);
    out.put(right, top, kTopRight, kBoxInk, kBoxPaper);
    out.put(left, bottom, kBottomLeft, kBoxInk, kBoxPaper);
    out.put(right, bottom, kBottomRight, kBoxInk, kBoxPaper);
    std::string caption(" ");
    caption.append(clip(request->caption, inner - 2 * kMargin)).append(" ");
    const int caption_x = left + (box_cols - static_cast<int>(caption.size())) / 2 * kCellWidth;
    out.text(caption_x, top, caption, kBoxInk, kBoxPaper);

    // The text lines, left-aligned inside the margin.
    const int text_x = left + (1 + kMargin) * kCellWidth;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int y = top + (2 + static_cast<int>(i)) * kCellHeight;
        out.text(text_x, y, clip(lines[i], inner - 2 * kMargin), kBoxInk, kBoxPaper);
    }

    // The buttons, centred in the row above the bottom blank row.
    const int buttons_y = bottom - 2 * kCellHeight;
    int button_x = left + (box_cols - buttons_width) / 2 * kCellWidth;
    for (int i = 0; i < buttons; ++i) {
        const std::string_view label = labels[static_cast<std::size_t>(i)];
        const int label_width = static_cast<int>(label.size()) * kCellWidth;
        const bool focused = i == focus_;
        out.text(button_x, buttons_y, label, focused ? kFocusInk : kBoxInk,
                 focused ? kFocusPaper : kBoxPaper);
        buttons_[static_cast<std::size_t>(i)] = {button_x, buttons_y, label_width, kCellHeight};
        button_x += label_width + kButtonGap * kCellWidth;
    }
    buttons_serial_ = seen_serial_;

    const int area_right = std::min(width, left + (box_cols + kShadowWidth) * kCellWidth);
    const int area_bottom = std::min(height, top + (box_rows + 1) * kCellHeight);
    drawn_area_ = {left, top, area_right - left, area_bottom - top};
    return true;
}

}  // namespace newcomer
